#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace Ferrowind
{
/// The player's local settings, kept in one file that only its owner can read. Changes are written within a second,
/// and when the game ends. Asking for a key as another type than it was set with gives the fallback. It belongs to the
/// main thread, but for the writing of the file in the background.
class Preferences
{
public:
    /// A file that cannot be understood gives a warning and no values.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();

    static Preferences& Current();

    bool Has(const std::string& key) const { return values.contains(key); }
    int GetInt(const std::string& key, int fallback = 0) const { return Get(key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0) const { return Get(key, fallback); }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const { return Get(key, fallback); }

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    void Delete(const std::string& key) { changed |= values.erase(key) > 0; }

    /// Writes the changes now. When that fails it warns, and they are tried again with the next change.
    void Flush();
    /// The same on a thread of its own, as the disk may keep a frame waiting. A later flush writes after it.
    void FlushInBackground();

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(const std::string& key, const T& fallback) const
    {
        const auto entry = values.find(key);
        const T* value = entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
        return value ? *value : fallback;
    }

    void Set(const std::string& key, Value value);
    void Read();
    std::string Document() const;
    void Write(const std::string& document) const;
    void WriteInTurn(const std::stop_token& stop);

    std::filesystem::path file;
    std::map<std::string, Value> values;
    bool changed = false;

    // What the writer has yet to write, and whether it is writing now; both under `mutex`.
    std::mutex mutex;
    std::condition_variable_any turn;
    std::optional<std::string> waiting;
    bool writing = false;
    std::jthread writer;
};
}
