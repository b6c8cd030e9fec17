/*
 * Keeps key-value pairs in one vector; look-ups by key go through the const `Find`, which scans
 * from the front. `operator[]` appends a missing key, so earlier entries keep their places.
 * Pointers, references and iterators into the map may dangle once an entry is added or removed.
 */
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Ferrowind
{
/// A small map that keeps the order of insertion, because documents give that order a meaning: the first price is
/// the one shown, the first position listed wins. Look-ups are linear.
template <class Key, class Value>
class OrderedMap
{
public:
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;
    // Duplicate keys are kept: from {{a, 1}, {a, 2}} `size()` is 2, yet `Find(a)` yields 1.
    OrderedMap(std::initializer_list<Entry> entries) : entries(entries) {}

    /// The key's value, or null.
    template <class K>
    const Value* Find(const K& key) const
    {
        for (const Entry& entry : entries)
        {
            if (entry.first == key)
            {
                return &entry.second;
            }
        }
        return nullptr;
    }

    template <class K>
    Value* Find(const K& key)
    {
        // Without `as_const` this overload would call itself forever.
        return const_cast<Value*>(std::as_const(*this).Find(key));
    }

    template <class K>
    Value ValueOr(const K& key, Value fallback = {}) const
    {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    template <class K>
    const Value& at(const K& key) const
    {
        const Value* value = Find(key);
        if (!value)
        {
            throw std::out_of_range("the map has no such key");
        }
        return *value;
    }

    Value& operator[](const Key& key)
    {
        Value* value = Find(key);
        // Even a mere read inserts an absent key, with a value-initialized value such as 0.
        return value ? *value : entries.emplace_back(key, Value()).second;
    }

    template <class K>
    bool contains(const K& key) const
    {
        return Find(key) != nullptr;
    }

    template <class K>
    void erase(const K& key)
    {
        // Removes duplicates of the key too; an absent key changes nothing.
        std::erase_if(entries, [&](const Entry& entry) { return entry.first == key; });
    }

    void clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    // Throws `std::out_of_range` on an empty map.
    const Entry& front() const { return entries.at(0); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }

    // Order counts: the same pairs inserted in another order compare unequal.
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries;
};
} // namespace Ferrowind
