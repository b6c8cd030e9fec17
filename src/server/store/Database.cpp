#include "server/store/Database.hpp"

#include "base/Log.hpp"
#include "server/store/Schema.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Ferrowind::Server
{
namespace
{
/// Lets an operator's backup or query finish instead of failing a request.
constexpr int busyMilliseconds = 2000;

/// Pages in the write-ahead log beyond which they are copied into the database file, as SQLite itself would.
constexpr int checkpointPages = 1000;
/// Beyond this the writer copies them itself, should the other thread fall behind.
constexpr int finishingPages = 4 * checkpointPages;

/// Keeps every other game and server off the store for as long as it lives, or its process does.
class StoreLock
{
public:
    explicit StoreLock(const std::filesystem::path& store)
        : descriptor(open((store.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        const std::string folder = store.parent_path().string();
        if (descriptor < 0)
            throw StoreError(fmt::format("Cannot write to the data folder {}", folder));
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        {
            close(descriptor);
            throw StoreError(fmt::format("Another Dodu is already using the data folder {}. Close it, or choose "
                                         "another folder with --data.",
                                         folder));
        }
    }

    ~StoreLock() { close(descriptor); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int descriptor;
};

/// What is wrong with the file, if anything. Only reads.
struct Inspection
{
    std::string problem;    ///< Empty for a sound file.
    bool isReadable = true; ///< False when the file could not even be read, which is no proof of damage.
};

Inspection Inspect(const std::filesystem::path& file)
{
    if (std::filesystem::is_empty(file))
        return {"it is empty"};
    try
    {
        SQLite::Database reader(file.string(), SQLite::OPEN_READONLY);
        const std::string verdict = reader.execAndGet("PRAGMA quick_check(1)").getString();
        return {verdict == "ok" ? "" : verdict};
    }
    catch (const SQLite::Exception& error)
    {
        const int code = error.getErrorCode() & 0xFF;
        return {error.what(), code == SQLITE_CORRUPT || code == SQLITE_NOTADB};
    }
}

/// SQLite counts every allocation under a global lock unless told not to, before its first use. Nothing here reads
/// those counts.
void SkipMemoryCounts()
{
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    static_cast<void>(configured);
}

SQLite::Database Open(const std::filesystem::path& file)
{
    SkipMemoryCounts();
    const bool isNew = !exists(file);
    if (const Inspection found = isNew ? Inspection{} : Inspect(file); !found.problem.empty())
    {
        if (!found.isReadable)
            throw StoreError(fmt::format("The database {} cannot be read ({}). It was left as it is.", file.string(),
                                         found.problem));
        throw StoreError(fmt::format("The database {} is damaged ({}). It was left as it is: restore a backup.",
                                     file.string(), found.problem));
    }
    SQLite::Database database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              busyMilliseconds);
    if (isNew)
        permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return database;
}
}

/// Copies the pages of the write-ahead log into the database file on a thread of its own, so that a commit does not
/// wait, now and then, for a thousand pages to be copied and the database file to be flushed. Committed pages are safe
/// in the log already, so the copy may happen at any time. Only the writer can let the log start again from its
/// beginning, and only once nothing is left to copy: so after each copy the writer copies the few pages committed in
/// the meantime itself, and the log restarts with the next transaction.
class Checkpointer
{
public:
    Checkpointer(const std::filesystem::path& file, Database::Durability durability)
        : copier(file.string(), SQLite::OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, busyMilliseconds)
    {
        copier.exec(durability == Database::Durability::Full ? "PRAGMA synchronous = FULL"
                                                             : "PRAGMA synchronous = OFF");
        thread = std::thread([this] { Run(); });
    }

    ~Checkpointer()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }

    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    /// Called by SQLite on the writer's thread after each commit, with the pages in the log.
    static int AfterCommit(void* self, sqlite3* writer, const char* name, int pages)
    {
        auto& checkpointer = *static_cast<Checkpointer*>(self);
        std::unique_lock lock(checkpointer.mutex);
        Stage& stage = checkpointer.stage;
        if (stage == Stage::copied || pages >= finishingPages)
        {
            stage = stage == Stage::copied ? Stage::idle : stage;
            lock.unlock();
            checkpointer.Copy(writer, name);
        }
        else if (stage == Stage::idle && pages >= checkpointPages)
        {
            stage = Stage::asked;
            lock.unlock();
            checkpointer.wake.notify_one();
        }
        return SQLITE_OK;
    }

private:
    enum class Stage
    {
        idle,
        asked, ///< The thread copies, or is about to.
        copied ///< The writer's turn.
    };

    void Run()
    {
        std::unique_lock lock(mutex);
        while (true)
        {
            wake.wait(lock, [this] { return stage == Stage::asked || stopping; });
            if (stopping)
                return;
            lock.unlock();
            const bool done = Copy(copier.getHandle(), "main");
            lock.lock();
            if (stage == Stage::asked)
                stage = done ? Stage::copied : Stage::idle;
        }
    }

    /// Copies what no reader still needs, waiting for nobody. Busy means that the other side is copying.
    bool Copy(sqlite3* connection, const char* name)
    {
        const int outcome = sqlite3_wal_checkpoint_v2(connection, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        const bool failed = outcome != SQLITE_OK && outcome != SQLITE_BUSY;
        // The log keeps all until a copy succeeds, so one warning says enough.
        if (failed && !failing.exchange(true))
            Log::Warning("Server: cannot copy the log into the store: {}", sqlite3_errstr(outcome));
        else if (outcome == SQLITE_OK)
            failing = false;
        return outcome == SQLITE_OK;
    }

    SQLite::Database copier;
    std::mutex mutex;
    std::condition_variable wake;
    Stage stage = Stage::idle;
    bool stopping = false;
    std::atomic<bool> failing = false;
    std::thread thread;
};

struct Database::Connection
{
    explicit Connection(const std::filesystem::path& file) : lock(std::in_place, file), database(Open(file)) {}
    struct Reading
    {
    };
    /// One that only reads, beside the one that holds the lock.
    Connection(const std::string& file, Reading)
        : database(file, SQLite::OPEN_READONLY | SQLITE_OPEN_NOMUTEX, busyMilliseconds)
    {
    }
    ~Connection()
    {
        sqlite3_wal_hook(database.getHandle(), nullptr, nullptr);
        if (log >= 0)
            close(log);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    SQLite::Statement& Prepared(const char* sql) { return statements.try_emplace(sql, database, sql).first->second; }

    /// Whether the statement may change the store.
    bool Writes(const char* sql)
    {
        if (const auto found = writes.find(sql); found != writes.end())
            return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database.getHandle(), sql, -1, &statement, nullptr) != SQLITE_OK)
            throw StoreError(fmt::format("{} in: {}", sqlite3_errmsg(database.getHandle()), sql));
        const bool changes = sqlite3_stmt_readonly(statement) == 0;
        sqlite3_finalize(statement);
        return writes.emplace(sql, changes).first->second;
    }

    static void Bind(SQLite::Statement& statement, int index, const Cell& value)
    {
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            statement.bind(index, *whole);
        else if (const auto* real = std::get_if<double>(&value))
            statement.bind(index, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            statement.bindNoCopy(index, *text); // lives until the bindings are cleared
        else
            statement.bind(index);
    }

    /// What `use` makes of the statement with the values bound.
    template <class Use>
    auto WithBound(const char* sql, std::span<const Cell> values, Use use)
    {
        try
        {
            SQLite::Statement& statement = Prepared(sql);
            statement.tryReset();
            if (statement.getBindParameterCount() != static_cast<int>(values.size()))
                throw SQLite::Exception("wrong number of values");
            // Texts are bound without a copy, so the statement must let go of them before they go, come what may.
            struct Unbind
            {
                SQLite::Statement& statement;
                ~Unbind() { statement.clearBindings(); } // which cannot fail
            } unbind{statement};
            int index = 0;
            for (const Cell& value : values)
                Bind(statement, ++index, value);
            return use(statement);
        }
        catch (const SQLite::Exception& error)
        {
            throw StoreError(fmt::format("{} in: {}", error.what(), sql));
        }
    }

    /// Whether the statement gives these rows and no others, compared where they lie.
    static bool Gives(SQLite::Statement& statement, const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
        {
            if (!statement.executeStep())
                return false;
            for (int column = 0; column < static_cast<int>(row.size()); ++column)
            {
                if (!Holds(statement.getColumn(column), row[static_cast<std::size_t>(column)]))
                    return false;
            }
        }
        return !statement.executeStep();
    }

    static bool Holds(const SQLite::Column& column, const Cell& cell)
    {
        switch (column.getType())
        {
        case SQLITE_NULL: return std::holds_alternative<std::monostate>(cell);
        case SQLITE_INTEGER: return cell == Cell(column.getInt64());
        case SQLITE_FLOAT: return cell == Cell(column.getDouble());
        default: {
            const auto* text = std::get_if<std::string>(&cell);
            const char* bytes = static_cast<const char*>(column.getBlob());
            return text && std::string_view(bytes, static_cast<std::size_t>(column.getBytes())) == *text;
        }
        }
    }

    static Cell Read(const SQLite::Column& column)
    {
        switch (column.getType())
        {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return column.getInt64();
        case SQLITE_FLOAT: return column.getDouble();
        default: return column.getString();
        }
    }

    std::optional<StoreLock> lock;
    SQLite::Database database;
    std::unordered_map<const char*, SQLite::Statement> statements;
    std::unordered_map<const char*, bool> writes; ///< Of the statements recorded, whether each may change the store.
    std::optional<Checkpointer> checkpointer;     ///< Stops before the connection closes.
    Durability durability = Durability::Full;
    int log = -1; ///< The write-ahead log, open for flushing while flushes are deferred.
};

Database::Database(const std::filesystem::path& file, Durability durability)
{
    create_directories(absolute(file).parent_path());
    connection = std::make_unique<Connection>(file);
    connection->durability = durability;
    RunScript(durability == Durability::Full ? Sql("PRAGMA synchronous = FULL") : Sql("PRAGMA synchronous = OFF"));
    // SQLite walks the pages that it holds at the end of every transaction, so a larger cache makes each commit
    // dearer: 16 MB holds what the busy rows and indexes need, and the rest comes from the system's own file cache.
    RunScript("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; PRAGMA temp_store = MEMORY;"
              "PRAGMA cache_size = -16384");
    Migrate(*this);
    // This takes the place of SQLite's own copying, which would make a commit wait for it.
    connection->checkpointer.emplace(file, durability);
    sqlite3_wal_hook(connection->database.getHandle(), &Checkpointer::AfterCommit, &*connection->checkpointer);
}

Database::Database(std::unique_ptr<Connection> connection) : connection(std::move(connection)) {}

Database::~Database() = default;

std::unique_ptr<Database> Database::OpenReader() const
{
    auto reader = std::make_unique<Connection>(connection->database.getFilename(), Connection::Reading{});
    reader->durability = Durability::None;
    return std::unique_ptr<Database>(new Database(std::move(reader)));
}

void Database::RunScript(Sql script)
{
    if (connection->database.tryExec(script.text) != SQLITE_OK)
        throw StoreError(fmt::format("{} in: {}", connection->database.getErrorMsg(), script.text));
}

bool Database::InTransaction() const
{
    return sqlite3_get_autocommit(connection->database.getHandle()) == 0;
}

void Database::DeferFlushes(bool defer)
{
    int& log = connection->log;
    if (connection->durability == Durability::None || defer == (log >= 0))
        return;
    if (!defer)
    {
        RunScript("PRAGMA synchronous = FULL");
        close(std::exchange(log, -1));
        return;
    }
    // The log is there from the first transaction on, and stays until the last connection closes.
    const std::string path = connection->database.getFilename() + "-wal";
    log = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (log < 0)
        throw StoreError(fmt::format("Cannot open the log {}", path));
    RunScript("PRAGMA synchronous = NORMAL");
}

bool Database::Flush()
{
    return connection->log < 0 || fdatasync(connection->log) == 0;
}

std::vector<Database::Row> Database::Query(Sql sql, std::initializer_list<Cell> values, Use use)
{
    const std::span<const Cell> cells(values.begin(), values.size());
    if (!recording)
        return Execute(sql.text, cells);
    const bool reads = !connection->Writes(sql.text);
    if (!reads && use != Use::write)
        throw StoreError(fmt::format("A write that gives an answer cannot be left for the writer: {}", sql.text));
    std::vector<Row> rows = reads ? Execute(sql.text, cells) : std::vector<Row>();
    recording->steps.push_back({sql.text, {cells.begin(), cells.end()}, rows, !reads});
    recordedWrites += reads ? 0 : 1;
    return rows;
}

std::vector<Database::Row> Database::Execute(const char* sql, std::span<const Cell> values)
{
    return connection->WithBound(sql, values, [](SQLite::Statement& statement) {
        std::vector<Row> rows;
        const int columns = statement.getColumnCount();
        while (statement.executeStep())
        {
            Row& row = rows.emplace_back();
            row.reserve(columns);
            for (int column = 0; column < columns; ++column)
                row.push_back(Connection::Read(statement.getColumn(column)));
        }
        return rows;
    });
}

bool Database::Redo(const Recording& recording)
{
    for (const Recording::Step& step : recording.steps)
    {
        const bool holds = connection->WithBound(step.sql, step.values, [&](SQLite::Statement& statement) {
            if (step.writes)
            {
                while (statement.executeStep())
                {
                }
                return true;
            }
            return Connection::Gives(statement, step.rows);
        });
        if (!holds)
            return false;
    }
    return true;
}

std::int64_t Database::TotalChanges() const
{
    return sqlite3_total_changes64(connection->database.getHandle()) + recordedWrites;
}

int Database::Changes() const
{
    return connection->database.getChanges();
}
}
