#include "saved_draws.h"

#include "store_files.h"

namespace lotto {

SavedDraws SavedDraws::load(const std::string& path, DrawHistory& history)
{
    SavedDraws saved;
    saved.path_ = path;
    saved.read(history);
    return saved;
}

SavedDraws SavedDraws::open(const std::string& path, DrawHistory& history)
{
    SavedDraws saved;
    saved.path_ = path;
    saved.writer = true;
    saved.read(history);
    return saved;
}

SavedDraws::~SavedDraws()
{
    close();
}

std::optional<std::string> SavedDraws::close()
{
    if (!store)
        return std::nullopt;
    std::optional<std::string> problem = store->close();
    store.reset();
    return problem;
}

void SavedDraws::read(DrawHistory& history)
{
    problem_.clear();
    status_ = StoreStatus::ok;
    if (!fileExists(resolveStorePath(path_)))
        return;
    const auto turnOff = [&](const std::string& reason, StoreStatus status) {
        status_ = status;
        if (retrying())
            problem_ = "The saved draws in " + path_ + " cannot be read now: " + reason +
                       ". The program reads them again at the next save.";
        else
            problem_ = "The saved draws in " + path_ + " cannot be used: " + reason + ".";
    };
    // Checked through a read-only connection first, so that nothing is written to a file that
    // turns out to be untrustworthy (closing a writing connection may checkpoint its journal).
    {
        DrawStore::Opened reading = DrawStore::openReadOnly(path_);
        if (!reading.store)
            return turnOff(reading.error, reading.status);
        const DrawStore::Read read = reading.store->readWeeks();
        if (!read.ok())
            return turnOff(read.error, read.status);
        DrawHistory applied = history;
        if (auto problem = applyStoredWeeks(applied, read.weeks))
            return turnOff(*problem, StoreStatus::untrusted);
        history = std::move(applied);
    }
    if (!writer)
        return;
    // Trusted: opened for writing now, which folds a journal left behind and migrates an older
    // schema. A store that cannot be written then says why at the first save.
    DrawStore::Opened writing = DrawStore::openForWriting(path_);
    if (writing.store)
        store = std::move(writing.store);
}

std::optional<std::string> SavedDraws::save(DrawHistory& history, int row, const Draw& numbers)
{
    if (retrying()) {
        // The file could not be read at start: read now, and save only over what it holds.
        DrawHistory current = history;
        read(current);
        if (!problem_.empty())
            return "The draw was not saved. " + problem_;
        bool same = current.drawCount() == history.drawCount();
        for (int i = 0; same && i < current.drawCount(); ++i)
            same = current.drawAt(i) == history.drawAt(i);
        if (!same) {
            history = std::move(current);
            return "The draw was not saved: the saved draws in " + path_ +
                   " could be read only now, and they change the history shown. Look at the "
                   "draw again and save it once more.";
        }
    }
    if (!problem_.empty())
        return "Saving is off. " + problem_;
    DrawHistory updated = history;
    if (auto refused = updated.saveDraw(row, numbers))
        return "The draw was not saved: " + *refused + ".";
    if (!path_.empty()) {
        if (!store) {
            DrawStore::Opened opened = DrawStore::openForWriting(path_);
            if (!opened.store)
                return "The draw was not saved in " + path_ + ": " + opened.error + ".";
            store = std::move(opened.store);
        }
        const int week = history.weekOfRow(row);
        if (auto failed = store->saveWeek({week, numbers}, VersionSource::entry))
            return "The draw was not saved in " + path_ + ": " + *failed + ".";
    }
    history = std::move(updated);
    return std::nullopt;
}

} // namespace lotto
