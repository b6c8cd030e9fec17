/*
 * Keeps settings in memory and saves them as one JSON document. The setters mark a change, and a
 * flush turns all values into text on the calling thread. That text is written directly or handed
 * to the writer thread through `waiting`, so the writer never touches the values.
 */
#include "engine/platform/Preferences.hpp"

#include "base/Files.hpp"
#include "base/Log.hpp"
#include "engine/Engine.hpp"

#include <nlohmann/json.hpp>

namespace Ferrowind
{
Preferences::Preferences(std::filesystem::path file) : file(std::move(file))
{
    try
    {
        if (std::filesystem::exists(this->file))
            Read();
    }
    catch (const std::exception&)
    {
        // Reading may fail halfway, so the values taken in until then are dropped too.
        values.clear();
        Log::Warning("The preferences in {} cannot be read; using the defaults", this->file.string());
    }
}

// Flush catches and logs a failed write; what else could throw is running out of memory.
Preferences::~Preferences() // NOLINT(bugprone-exception-escape)
{
    Flush();
    // Assigning an empty thread asks the writer to stop and joins it, before the members it uses
    // go away.
    writer = {};
}

Preferences& Preferences::Current()
{
    return Engine::Current().preferences;
}

void Preferences::Read()
{
    const auto document = nlohmann::json::parse(Files::Read(file));
    for (const auto& [key, value] : document.get_ref<const nlohmann::json::object_t&>())
    {
        // Integers count as numbers too, so they are tested first: 7 becomes an int, 7.5 a float.
        if (value.is_number_integer())
            values[key] = value.get<int>();
        else if (value.is_number())
            values[key] = value.get<float>();
        else
            values[key] = value.get<std::string>();
    }
}

void Preferences::Set(const std::string& key, Value value)
{
    const auto [entry, added] = values.try_emplace(key, value);
    // The same value again causes no write. The same number as another type does count as a
    // change.
    changed |= added || entry->second != value;
    entry->second = std::move(value);
}

void Preferences::Flush()
{
    std::optional<std::string> document;
    {
        // What the writer has not taken yet is written here; what it is writing lands first.
        std::unique_lock lock(mutex);
        document = std::exchange(waiting, std::nullopt);
        turn.wait(lock, [this] { return !writing; });
    }
    if (std::exchange(changed, false))
        document = Document();
    if (document)
        Write(*document);
}

void Preferences::FlushInBackground()
{
    if (!std::exchange(changed, false))
        return;
    {
        const std::scoped_lock lock(mutex);
        // Replaces a text that the writer has not taken yet, so only the latest is written.
        waiting = Document();
    }
    if (!writer.joinable())
        writer = std::jthread([this](const std::stop_token& stop) { WriteInTurn(stop); });
    turn.notify_all();
}

void Preferences::WriteInTurn(const std::stop_token& stop)
{
    std::unique_lock lock(mutex);
    while (turn.wait(lock, stop, [this] { return waiting.has_value(); }))
    {
        const std::string document = *std::exchange(waiting, std::nullopt);
        writing = true;
        // The lock is not held during the write, so the main thread can hand over the next text
        // without waiting for the disk.
        lock.unlock();
        Write(document);
        lock.lock();
        writing = false;
        turn.notify_all();
    }
}

std::string Preferences::Document() const
{
    // Starts as an object, since without values a plain document would be saved as null, which
    // Read rejects.
    auto document = nlohmann::json::object();
    for (const auto& [key, value] : values)
        std::visit([&](const auto& held) { document[key] = held; }, value);
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Preferences::Write(const std::string& document) const
{
    try
    {
        Files::WriteAtomically(file, document);
    }
    catch (const std::exception& failure)
    {
        Log::Warning("The preferences were not saved: {}", failure.what());
    }
}
}
