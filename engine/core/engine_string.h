// The engine's reference-counted string object, handed out by the storage layer.
#pragma once

#include <string>

#include "engine/core/ref.h"

namespace engine {

class String : public Ref {
public:
    static String* create(std::string value);

    const char* getCString() const { return value_.c_str(); }
    const std::string& str() const { return value_; }
    size_t length() const { return value_.size(); }
    bool init(std::string value) {
        value_ = std::move(value);
        return true;
    }

private:
    std::string value_;
};

inline String* String::create(std::string value) {
    return createAutoreleased<String>(std::move(value));
}

}  // namespace engine
