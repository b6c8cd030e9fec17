/*
 * Hands out shared values by key. A short lock on the list finds or adds an entry; the entry's own
 * lock then covers the making, so other keys needn't wait.
 */
#pragma once

#include <map>
#include <memory>
#include <mutex>

namespace Ferrowind::Builder
{
/// Makes each value once, however many threads ask for it.
template <typename Key, typename Value>
class Memo
{
public:
    std::shared_ptr<const Value> Get(const Key& key, const auto& make) const
    {
        std::unique_lock listLock(listMutex);
        Entry& entry = entries[key];
        // Map nodes stay put, so the reference outlives this lock.
        listLock.unlock();

        const std::scoped_lock entryLock(entry.mutex);
        if (!entry.value)
        {
            entry.value = std::make_shared<const Value>(make());
        }
        return entry.value;
    }

private:
    struct Entry
    {
        std::mutex mutex;
        std::shared_ptr<const Value> value;
    };

    mutable std::mutex listMutex;
    mutable std::map<Key, Entry> entries;
};
}
