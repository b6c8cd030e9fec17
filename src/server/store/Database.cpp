#include "server/store/Database.hpp"

#include "server/store/Schema.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <unordered_map>

namespace Ferrowind::Server
{
namespace
{
/// Lets an operator's backup or query finish instead of failing a request.
constexpr int busyMilliseconds = 2000;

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

SQLite::Database Open(const std::filesystem::path& file)
{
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

struct Database::Connection
{
    explicit Connection(const std::filesystem::path& file) : lock(file), database(Open(file)) {}

    SQLite::Statement& Prepared(Sql sql) { return statements.try_emplace(sql.text, database, sql.text).first->second; }

    static void Bind(SQLite::Statement& statement, int index, const Cell& value)
    {
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            statement.bind(index, *whole);
        else if (const auto* real = std::get_if<double>(&value))
            statement.bind(index, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            statement.bind(index, *text);
        else
            statement.bind(index);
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

    StoreLock lock;
    SQLite::Database database;
    std::unordered_map<const char*, SQLite::Statement> statements;
};

Database::Database(const std::filesystem::path& file, Durability durability)
{
    create_directories(absolute(file).parent_path());
    connection = std::make_unique<Connection>(file);
    RunScript(durability == Durability::Full ? Sql("PRAGMA synchronous = FULL") : Sql("PRAGMA synchronous = OFF"));
    RunScript("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; PRAGMA temp_store = MEMORY;"
              "PRAGMA cache_size = -65536");
    Migrate(*this);
}

Database::~Database() = default;

void Database::RunScript(Sql script)
{
    if (connection->database.tryExec(script.text) != SQLITE_OK)
        throw StoreError(fmt::format("{} in: {}", connection->database.getErrorMsg(), script.text));
}

bool Database::InTransaction() const
{
    return sqlite3_get_autocommit(connection->database.getHandle()) == 0;
}

std::vector<Database::Row> Database::Query(Sql sql, std::initializer_list<Cell> values)
{
    try
    {
        SQLite::Statement& statement = connection->Prepared(sql);
        statement.tryReset();
        if (statement.getBindParameterCount() != static_cast<int>(values.size()))
            throw SQLite::Exception("wrong number of values");
        int index = 0;
        for (const Cell& value : values)
            Connection::Bind(statement, ++index, value);

        std::vector<Row> rows;
        while (statement.executeStep())
        {
            Row& row = rows.emplace_back();
            for (int column = 0; column < statement.getColumnCount(); ++column)
                row.push_back(Connection::Read(statement.getColumn(column)));
        }
        return rows;
    }
    catch (const SQLite::Exception& error)
    {
        throw StoreError(fmt::format("{} in: {}", error.what(), sql.text));
    }
}

std::int64_t Database::TotalChanges() const
{
    return sqlite3_total_changes64(connection->database.getHandle());
}

int Database::Changes() const
{
    return connection->database.getChanges();
}
}
