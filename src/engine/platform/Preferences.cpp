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
        values.clear();
        Log::Warning("The preferences in {} cannot be read; using the defaults", this->file.string());
    }
}

Preferences::~Preferences()
{
    Flush();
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
    changed |= added || entry->second != value;
    entry->second = std::move(value);
}

void Preferences::Flush()
{
    if (!std::exchange(changed, false))
        return;
    auto document = nlohmann::json::object();
    for (const auto& [key, value] : values)
        std::visit([&](const auto& held) { document[key] = held; }, value);
    try
    {
        Files::WriteAtomically(file, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    catch (const std::exception& failure)
    {
        Log::Warning("The preferences were not saved: {}", failure.what());
    }
}
}
