#pragma once

#include "draw.h"
#include "draw_history.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace lotto {

// One week of the store: the archive index of its Saturday and the numbers saved for it.
struct StoredWeek
{
    int week = 0;
    Draw draw;

    bool operator==(const StoredWeek&) const = default;
};

// Why `draw` may not be kept in the store, or nothing when it may. The one rule for every draw
// that goes into the store or comes out of it: six different numbers from 1 to 48, in any order,
// or six zeros for a week without a draw.
std::optional<std::string> storedDrawProblem(const Draw& draw);
// The same rule over the six values as read, before they are known to fit a Draw.
std::optional<std::string>
storedNumbersProblem(const std::array<long long, numbersPerDraw>& numbers);

// Why `week` may not be kept in the store, or nothing when it may: it must be a week the
// calendar can date (index * 7 + 5 <= 32767).
std::optional<std::string> storedWeekProblem(int week);

// The saved draws on disk: an SQLite file with one row per saved week, written in WAL mode with
// full synchronisation, one transaction per save, so that a save that was acknowledged survives
// a crash or a power cut. The schema version lives in user_version and the file is marked as
// this program's by its application_id.
//
// A store is opened either for writing (creating the file when there is none) or read-only; a
// read-only store never writes to the file nor creates one. Another process holding the file
// makes an operation fail after a short wait with a message that says so, instead of blocking.
//
// It does not know the built-in history: whether the stored weeks fit a history is decided by
// applyStoredWeeks.
class DrawStore
{
public:
    static constexpr int schemaVersion = 1;
    // "L648" in ASCII.
    static constexpr int applicationId = 0x4C363438;
    // How long an operation waits for another process to let go of the file.
    static constexpr int busyTimeoutMs = 2000;

    struct Opened;

    // Opens the store at `path`, creating it when no file is there. A new file appears whole
    // (it is built aside and renamed into place), so a crash during creation leaves either no
    // store or an empty one. An existing file must be a store of this program with a schema it
    // knows.
    static Opened openForWriting(const std::string& path);
    // Opens an existing store without ever writing to it.
    static Opened openReadOnly(const std::string& path);

    DrawStore(DrawStore&& other) noexcept;
    DrawStore& operator=(DrawStore&& other) noexcept;
    DrawStore(const DrawStore&) = delete;
    DrawStore& operator=(const DrawStore&) = delete;
    ~DrawStore();

    const std::string& path() const { return path_; }
    bool readOnly() const { return readOnly_; }

    struct Read
    {
        // In ascending week order.
        std::vector<StoredWeek> weeks;
        // Empty when every row was read and passed the checks; otherwise `weeks` is empty and
        // this says what is wrong.
        std::string error;
        bool ok() const { return error.empty(); }
    };
    // Every stored week, after checking the file's integrity and each row.
    Read readWeeks() const;

    // Saves one week in one transaction. Returns nothing only after the commit has returned,
    // that is when the week is on disk; otherwise the reason, and the store is unchanged.
    std::optional<std::string> saveWeek(const StoredWeek& week);
    // Saves all `weeks` in one transaction: all of them or, with the reason returned, none.
    std::optional<std::string> saveWeeks(std::span<const StoredWeek> weeks);

private:
    DrawStore(sqlite3* db, std::string path, bool readOnly);
    std::optional<std::string> checkSchema() const;
    std::string failure(const std::string& doing) const;

    sqlite3* db = nullptr;
    std::string path_;
    bool readOnly_ = false;
};

struct DrawStore::Opened
{
    std::optional<DrawStore> store;
    // Why the store could not be opened; empty when `store` holds it.
    std::string error;
};

// Applies stored weeks (in ascending order) over `history`: weeks the history knows are
// corrections, and the weeks after its last one must follow it in order without a gap. Returns
// the reason and leaves `history` as it was when the weeks do not fit. The RecentTable is
// rebuilt.
std::optional<std::string> applyStoredWeeks(DrawHistory& history,
                                            std::span<const StoredWeek> weeks);

// The store as the program uses it for one run: where the file is, why saving is off when it
// is, and the connection once there is one. A store that cannot be trusted is never written:
// loading it leaves the history as it was and turns saving off with the reason.
class SavedDraws
{
public:
    // No file at all: saves change memory only (for tests of the windows).
    SavedDraws() = default;

    // Reads the store at `path`, when there is one, and applies it over `history`. The file is
    // opened for writing, or created, at the first save.
    static SavedDraws load(const std::string& path, DrawHistory& history);

    const std::string& path() const { return path_; }
    // Empty while saving works; otherwise why it is off, naming the file.
    const std::string& problem() const { return problem_; }

    // saveDraw that lasts: the draw is committed to the store first, and `history` changes only
    // when the store has taken it. Returns the reason when either refuses; then neither changed.
    std::optional<std::string> save(DrawHistory& history, int row, const Draw& numbers);

private:
    std::string path_;
    std::string problem_;
    std::optional<DrawStore> store;
};

} // namespace lotto
