// Masked<T>: a number kept XOR-masked in memory so that memory scanners cannot find it.
// Every write draws a fresh mask; every read yields the plain value.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

namespace detail {
// A cheap mask source that never touches the game's shared generator, so masking does not
// change the sequence of random draws.
uint64_t nextMask();
}  // namespace detail

template <class T>
class Masked {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, int64_t> || std::is_same_v<T, float>,
                  "Masked holds int, int64_t or float");
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;

public:
    Masked() { set(T{}); }
    Masked(T value) { set(value); }
    Masked(const Masked& other) { set(other.get()); }
    Masked& operator=(const Masked& other) {
        set(other.get());
        return *this;
    }
    Masked& operator=(T value) {
        set(value);
        return *this;
    }

    T get() const {
        Bits bits = stored_ ^ mask_;
        T value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    operator T() const { return get(); }

    void set(T value) {
        Bits bits;
        std::memcpy(&bits, &value, sizeof bits);
        mask_ = static_cast<Bits>(detail::nextMask());
        stored_ = bits ^ mask_;
    }

    Masked& operator+=(T delta) {
        set(get() + delta);
        return *this;
    }
    Masked& operator-=(T delta) {
        set(get() - delta);
        return *this;
    }

private:
    Bits stored_ = 0;
    Bits mask_ = 0;
};

}  // namespace engine
