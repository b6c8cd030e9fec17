/*
 * Packs glyph fields into one picture and remembers where each lies. Prefetch queues a Drawing for
 * the Drawer's thread; Find later takes that same Drawing, runs it if the thread has not, waits if
 * the thread is busy with it, and copies the field into the picture. Entries, shelves and pixels
 * belong to the calling thread alone. What crosses between threads is the queue, under its mutex,
 * and each Drawing, under its once flag.
 */
#include "engine/text/GlyphAtlas.hpp"

#include "engine/text/Font.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Ferrowind
{
namespace
{
constexpr int SmallEm = 48;
constexpr int LargeEm = 120;
constexpr float LargeFromPixels = 56;
constexpr int ShelfStep = 16;

// Text of 12 and of 55 pixels shares the 48 pixel field; from 56 pixels on the 120 pixel one is
// used.
int EmFor(float sizeInPixels)
{
    return sizeInPixels < LargeFromPixels ? SmallEm : LargeEm;
}
}

/// The field of one glyph, made once by whoever comes first: the drawer, or the main thread that needs it now.
struct GlyphAtlas::Drawing
{
    explicit Drawing(const Key& key) : key(key) {}

    template <class Draw>
    void Run(Draw&& draw)
    {
        // A second caller blocks until the first is done and then sees its field. If `draw`
        // throws, the flag stays unset, so the next caller tries again.
        std::call_once(done, [&] {
            const auto [font, glyph, pixelsPerEm] = key;
            // A sixth of an em is 8 pixels at 48 per em and 20 at 120.
            field = draw(*font, glyph, pixelsPerEm, static_cast<int>(std::lround(pixelsPerEm * Spread)));
        });
    }

    const Key key;
    std::once_flag done;
    Font::DistanceField field;
};

/// A thread that makes the glyphs handed to it, in turn, with FreeType handles of its own.
class GlyphAtlas::Drawer
{
public:
    Drawer() : thread([this](const std::stop_token& stop) { Work(stop); }) {}

    void Add(std::shared_ptr<Drawing> drawing)
    {
        {
            const std::scoped_lock lock(mutex);
            queue.push_back(std::move(drawing));
        }
        added.notify_one();
    }

private:
    void Work(const std::stop_token& stop)
    {
        // One for each font, opened at its first glyph and kept until the thread ends.
        std::map<const Font*, std::unique_ptr<Font::Rasterizer>> rasterizers;
        const auto draw = [&](Font& font, unsigned glyph, int pixelsPerEm, int spread) {
            auto& rasterizer = rasterizers[&font];
            if (!rasterizer)
                rasterizer = std::make_unique<Font::Rasterizer>(font.File());
            return rasterizer->Draw(glyph, pixelsPerEm, spread);
        };
        while (true)
        {
            std::shared_ptr<Drawing> next;
            {
                std::unique_lock lock(mutex);
                // After a stop request this still returns true while drawings are queued, so the
                // thread works them off before it ends.
                if (!added.wait(lock, stop, [this] { return !queue.empty(); }))
                    return;
                // Taken out under the lock but drawn after its release, so Add does not wait for a
                // glyph to be made.
                next = std::move(queue.front());
                queue.pop_front();
            }
            try
            {
                next->Run(draw);
            }
            catch (const std::exception&) // NOLINT(bugprone-empty-catch): the main thread reports it
            {
                // The main thread tries again, and reports it where it can.
            }
        }
    }

    std::mutex mutex;
    std::condition_variable_any added;
    std::deque<std::shared_ptr<Drawing>> queue;
    std::jthread thread; ///< Last, so that it stops before the rest goes.
};

GlyphAtlas::GlyphAtlas() = default;

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Entry& GlyphAtlas::Find(Font& font, unsigned glyph, float sizeInPixels)
{
    const Key key{&font, glyph, EmFor(sizeInPixels)};
    // An empty entry is remembered as well, so a blank, or a glyph that found no room, is not made
    // again until MakeRoom clears the map. References into a map stay valid when others are added.
    const auto [entry, isNew] = entries.try_emplace(key);
    if (isNew)
        entry->second = Add(key);
    return entry->second;
}

void GlyphAtlas::Prefetch(Font& font, unsigned glyph, float sizeInPixels)
{
    const Key key{&font, glyph, EmFor(sizeInPixels)};
    if (entries.contains(key) || ahead.contains(key))
        return;
    if (!drawer)
        drawer = std::make_unique<Drawer>();
    drawer->Add(ahead.emplace(key, std::make_shared<Drawing>(key)).first->second);
}

void GlyphAtlas::MakeRoom()
{
    // With a side of 2048 this is 1792 rows.
    if (rowsInUse < Side * 7 / 8)
        return;
    // These go together, since an entry points at pixels and a shelf counts them. Drawings in
    // `ahead` stay, as they have no place in the picture yet.
    entries.clear();
    shelves.clear();
    pixels.clear();
    rowsInUse = 0;
    ++version;
}

GlyphAtlas::Entry GlyphAtlas::Add(const Key& key)
{
    const auto begun = ahead.find(key);
    const std::shared_ptr<Drawing> drawing =
        begun != ahead.end() ? std::move(begun->second) : std::make_shared<Drawing>(key);
    // The pointer was moved out above, so the husk must go, or Prefetch would take the glyph for
    // one still under way.
    if (begun != ahead.end())
        ahead.erase(begun);
    drawing->Run([](Font& font, unsigned glyph, int pixelsPerEm, int spread) {
        return font.Rasterize(glyph, pixelsPerEm, spread);
    });
    const Font::DistanceField& field = drawing->field;
    const int pixelsPerEm = std::get<2>(key);
    // The extra pixel in width and height stays zero and keeps a neighbour from bleeding in when
    // the picture is sampled.
    const auto place = field.values.empty() ? std::nullopt : Reserve(field.size + 1);
    if (!place)
        return {};

    // The width is fixed, so adding rows at the end leaves the earlier glyphs where they were.
    pixels.resize(static_cast<std::size_t>(Side) * rowsInUse);
    for (int row = 0; row < field.size.y; ++row)
        std::copy_n(&field.values[row * field.size.x], field.size.x, &pixels[(place->y + row) * Side + place->x]);
    ++version;

    const Vec2 size = field.size;
    // With a size of 40 by 50 and a top left of (-8, 42), the bottom left is (-8, -8).
    const Vec2 bottomLeft(field.topLeft.x, field.topLeft.y - size.y);
    // Rows are stored from the top but v counts from the bottom: a field 50 high in row 0 spans
    // 1998 to 2048.
    const Vec2 uvBottomLeft(place->x, Side - place->y - size.y);
    const auto em = static_cast<float>(pixelsPerEm);
    return {{bottomLeft / em, (bottomLeft + size) / em},
            {uvBottomLeft / float{Side}, (uvBottomLeft + size) / float{Side}}};
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size)
{
    // Rounds up to a multiple of 16, so heights of 51 and 60 both go on shelves of 64 and fewer
    // shelves are left half used.
    const int height = (size.y + ShelfStep - 1) / ShelfStep * ShelfStep;
    auto shelf =
        std::ranges::find_if(shelves, [&](const Shelf& s) { return s.height == height && s.used + size.x <= Side; });
    if (shelf == shelves.end())
    {
        if (rowsInUse + height > Side)
            return std::nullopt;
        shelf = shelves.insert(shelves.end(), {rowsInUse, height});
        rowsInUse += height;
    }
    shelf->used += size.x;
    return glm::ivec2(shelf->used - size.x, shelf->top);
}
}
