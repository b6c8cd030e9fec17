#pragma once

#include "records/Json.hpp"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace Ferrowind::Server
{
/// Stored documents that are read again and again, kept parsed beside the text that they were read from, one for each
/// key. An entry serves only that very text, so it is never out of date: at worst it is missing, and the text is
/// parsed again. `T` may be incomplete where the cache is declared. Any thread may use it.
template <class T>
class ParsedCache
{
public:
    explicit ParsedCache(std::size_t capacity) : capacity(capacity) {}

    /// What the text reads as.
    T Read(const std::string& key, std::string text)
    {
        {
            const std::lock_guard lock(mutex);
            if (const auto found = entries.find(key); found != entries.end() && found->second.text == text)
                return *found->second.value;
        }
        T value = FromJson<T>(ParseJson(text));
        Keep(key, std::move(text), value);
        return value;
    }

    /// Remembers what a text about to be stored reads as, which its caller knows without parsing it.
    void Keep(const std::string& key, std::string text, T value)
    {
        auto kept = std::make_shared<const T>(std::move(value));
        const std::lock_guard lock(mutex);
        // Forgetting all at once is crude, but cheap, and those who play keep coming back.
        if (entries.size() >= capacity && !entries.contains(key))
            entries.clear();
        entries.insert_or_assign(key, Entry{std::move(text), std::move(kept)});
    }

private:
    struct Entry
    {
        std::string text;
        std::shared_ptr<const T> value;
    };

    std::size_t capacity;
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
};
}
