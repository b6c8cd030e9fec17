#pragma once

#include "records/Json.hpp"

#include <filesystem>
#include <span>
#include <tuple>
#include <variant>

namespace Ferrowind::Server
{
/// The store could not do what was asked: a full disk, a damaged file, a broken constraint.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A statement. Only a literal makes one, so no input can ever become SQL.
struct Sql
{
    consteval Sql(const char* text) : text(text) {}

    const char* text;
};

/// The server's SQLite file. Each `?` takes the next value: a number, flag, enumeration, text, `DateTime` (kept as
/// milliseconds), an optional of those, or a record, list or `Json` (kept as JSON text). A row is read as one such
/// type, or as a `std::tuple` of them:
///
///     for (const auto& [id, uses] : db.All<std::tuple<std::string, int>>("SELECT id, uses FROM t WHERE a = ?", a))
class Database
{
public:
    enum class Durability
    {
        Full, ///< What is committed survives a power cut.
        None  ///< For a store that is thrown away.
    };

    /// Opens or creates the file and brings its schema up to date. Throws, leaving the file as it is, when it is
    /// damaged, made by a newer server, or open in another.
    Database(const std::filesystem::path& file, Durability durability);
    ~Database();

    /// Another connection to the same file that only reads, for another thread: it sees what this one has committed.
    std::unique_ptr<Database> OpenReader() const;

    /// Runs an INSERT, UPDATE or DELETE, or any statement that gives no rows.
    template <class... Values>
    void Run(Sql sql, const Values&... values)
    {
        Query(sql, {ToCell(values)...}, Use::write);
    }

    /// The same, and returns the number of rows that it changed.
    template <class... Values>
    int Changed(Sql sql, const Values&... values)
    {
        Query(sql, {ToCell(values)...});
        return Changes();
    }

    template <class T, class... Values>
    std::vector<T> All(Sql sql, const Values&... values)
    {
        std::vector<T> rows;
        for (Row& row : Query(sql, {ToCell(values)...}))
            rows.push_back(FromRow<T>(row));
        return rows;
    }

    /// The first row, when there is one. Also serves `INSERT ... RETURNING`.
    template <class T, class... Values>
    std::optional<T> One(Sql sql, const Values&... values)
    {
        std::vector<Row> rows = Query(sql, {ToCell(values)...});
        return rows.empty() ? std::nullopt : std::optional<T>(FromRow<T>(rows.front()));
    }

    template <class... Values>
    bool Exists(Sql sql, const Values&... values)
    {
        return !Query(sql, {ToCell(values)...}).empty();
    }

    /// Runs several statements that take no values.
    void RunScript(Sql script);

    /// What `read` returns, read from one state of the store, within a transaction or without one.
    template <class Read>
    auto ReadTogether(Read read)
    {
        RunScript("SAVEPOINT reading");
        try
        {
            auto result = read();
            RunScript("RELEASE reading");
            return result;
        }
        catch (...)
        {
            RunScript("ROLLBACK TO reading; RELEASE reading");
            throw;
        }
    }

    bool InTransaction() const;

    /// While deferred, a commit returns before its pages are safe on the disk, and `Flush` makes safe all that was
    /// committed before it began: so nothing that depends on a commit may be answered until a later flush succeeds.
    /// Call outside a transaction. Flushes are never deferred for a store that is thrown away, which needs none.
    void DeferFlushes(bool defer);

    /// Waits for the disk; false when it failed. Any thread may call it while flushes are deferred.
    bool Flush();

    /// Rows changed since the file was opened, and while recording the writes left for the writer.
    std::int64_t TotalChanges() const;

private:
    using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;
    using Row = std::vector<Cell>;

public:
    /// What was read and written while recording, in order, for the writer to do again.
    class Recording
    {
    private:
        friend class Database;
        struct Step
        {
            const char* sql;
            std::vector<Cell> values;
            std::vector<Row> rows; ///< What a read gave.
            bool writes = false;
        };
        std::vector<Step> steps;
    };

    /// Until `StopRecording`, each read is noted with the rows that it gave, and each write is noted in place of being
    /// run, so that a reader can work out a request and the writer redo it. A write whose count of changed rows is
    /// asked for, or that gives rows, cannot be noted so and throws.
    void Record(Recording& into) { recording = &into; }
    void StopRecording() { recording = nullptr; }

    /// What `work` returns, with nothing that it does recorded.
    template <class Work>
    auto Unrecorded(Work work)
    {
        Recording* const paused = std::exchange(recording, nullptr);
        struct Resume
        {
            Database& store;
            Recording* recording;
            ~Resume() { store.recording = recording; }
        } resume{*this, paused};
        return work();
    }

    /// Does again what was recorded on a reader, in order. False, having done a part, when a read gives other rows
    /// than it gave there: then what was recorded no longer holds, and the part must be undone.
    bool Redo(const Recording& recording);

private:
    struct Connection;
    /// A write is noted while recording; any other statement runs.
    enum class Use
    {
        read,
        write
    };

    explicit Database(std::unique_ptr<Connection> connection);

    std::vector<Row> Query(Sql sql, std::initializer_list<Cell> values, Use use = Use::read);
    std::vector<Row> Execute(const char* sql, std::span<const Cell> values);
    int Changes() const;

    template <class T>
    static constexpr bool isWhole = std::is_integral_v<T> || std::is_enum_v<T>;

    template <class T>
    static Cell ToCell(const T& value)
    {
        if constexpr (Detail::isA<T, std::optional>)
            return value ? ToCell(*value) : Cell();
        else if constexpr (isWhole<T>)
            return static_cast<std::int64_t>(value);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(value);
        else if constexpr (std::is_same_v<T, DateTime>)
            return ToEpochMs(value);
        else if constexpr (std::is_same_v<T, Json>)
            return DumpJson(value);
        else if constexpr (std::is_convertible_v<T, std::string_view>)
            return std::string(value);
        else
            return ToJsonText(value);
    }

    /// NULL reads as the type's default.
    template <class T>
    static T FromCell(Cell& cell)
    {
        if (std::holds_alternative<std::monostate>(cell))
            return T{};
        if constexpr (Detail::isA<T, std::optional>)
            return FromCell<typename T::value_type>(cell);
        else if constexpr (isWhole<T>)
            return static_cast<T>(std::get<std::int64_t>(cell));
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(std::get<double>(cell));
        else if constexpr (std::is_same_v<T, DateTime>)
            return FromEpochMs(std::get<std::int64_t>(cell));
        else if constexpr (std::is_same_v<T, std::string>)
            return std::move(std::get<std::string>(cell));
        else
            return FromJson<T>(ParseJson(std::get<std::string>(cell)));
    }

    template <class T>
    static T FromRow(Row& row)
    {
        if constexpr (Detail::isA<T, std::tuple>)
        {
            T columns;
            std::size_t index = 0;
            const auto read = [&]<class Column>(Column& column) { column = FromCell<Column>(row.at(index++)); };
            std::apply([&](auto&... column) { (read(column), ...); }, columns);
            return columns;
        }
        else
        {
            return FromCell<T>(row.at(0));
        }
    }

    std::unique_ptr<Connection> connection;
    Recording* recording = nullptr;
    std::int64_t recordedWrites = 0;
};
}
