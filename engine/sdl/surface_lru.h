// Surfaces kept by key within a byte budget, the least recently used dropped first: the
// cached pictures of a texture (turned copies, stretched copies).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

namespace engine {

template <class Key, class Hash = std::hash<Key>>
class SurfaceLru {
public:
    explicit SurfaceLru(size_t byteBudget) : budget_(byteBudget) {}

    // The surface kept under `key`, now the most recently used; null when there is none.
    const SDL_Surface* find(const Key& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->picture.get();
    }

    // Keeps `picture` (taking it) under `key`, which has none. The newest stays even alone
    // over the budget: the caller is about to draw it.
    const SDL_Surface* add(const Key& key, SDL_Surface* picture) {
        entries_.push_front({key, std::unique_ptr<SDL_Surface, SurfaceFree>(picture)});
        index_[key] = entries_.begin();
        bytes_ += sizeOf(picture);
        while (bytes_ > budget_ && entries_.size() > 1) {
            bytes_ -= sizeOf(entries_.back().picture.get());
            index_.erase(entries_.back().key);
            entries_.pop_back();
        }
        return picture;
    }

    size_t bytes() const { return bytes_; }
    size_t count() const { return entries_.size(); }

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct Entry {
        Key key;
        std::unique_ptr<SDL_Surface, SurfaceFree> picture;
    };
    static size_t sizeOf(const SDL_Surface* s) { return size_t(s->pitch) * size_t(s->h); }

    size_t budget_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace engine
