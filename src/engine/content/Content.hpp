#pragma once

#include "engine/content/Theme.hpp"

#include <filesystem>
#include <unordered_map>

namespace Ferrowind
{
class Texture;

/// The built content, found by address through its index; no address ever becomes part of a path.
/// Whatever cannot be loaded throws an error that names the address.
class Content
{
public:
    /// An address may be written with this in front.
    static constexpr std::string_view Prefix = "Assets/_RemoteContent/";

    /// Throws one sentence for the player when the folder holds no content.
    explicit Content(std::filesystem::path folder);

    static Content& Current();

    /// Throws that sentence without loading anything.
    static void Require(const std::filesystem::path& folder);

    /// Reads the index again.
    void Reload();

    bool Has(std::string_view address) const;
    std::filesystem::path File(std::string_view address) const;

    /// All addresses that begin with `start`, sorted.
    std::vector<std::string> Addresses(std::string_view start = {}) const;

    std::string LoadText(std::string_view address) const;

    /// A glTF file serves as the template that holds just that model.
    Template LoadTemplate(std::string_view address);

    /// Shared by all who hold it, and freed with the last of them.
    std::shared_ptr<Texture> LoadTexture(std::string_view address);

    /// What `load` makes of the file, made once and kept until the game ends.
    template <class T, class Loader>
    std::shared_ptr<T> Cached(std::string_view address, Loader load)
    {
        const std::filesystem::path file = File(address);
        std::shared_ptr<const void>& item = cache[typeid(T).name() + file.string()];
        if (!item)
            item = std::shared_ptr<T>(load(file));
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(item));
    }

    /// A template that is not in the index; `name` stands for its file in errors.
    Template ParseTemplate(std::string_view xml, std::string_view name) const;

    const Theme& GetTheme() const { return theme; }

private:
    std::filesystem::path folder;
    std::map<std::string, std::string, std::less<>> index;
    Theme theme;
    std::unordered_map<std::string, std::shared_ptr<const void>> cache;
    std::unordered_map<std::string, std::weak_ptr<Texture>> textures;
};

/// A colour of the theme, such as "gold"; throws for an unknown name.
Color ThemeColor(std::string_view name);
}
