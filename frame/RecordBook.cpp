/*
 * Keeps the family's record in memory while a worker reads and saves the file. The view that
 * screens read is rebuilt from three layers: what is stored, the changes in the running save, and
 * the changes still pending. Jobs hand results back through a future or the locked outcome_, and
 * takeRead() and takeSave() apply them on the caller's side, so the job itself never touches the
 * view. A change may run several times, on different copies of the record.
 */
#include "frame/RecordBook.h"

namespace qa {

RecordBook::RecordBook(Engine& engine) : engine_(engine), file_(engine.platform().record)
{
    if (!file_) return;
    // Shared because the promise must outlive this constructor, until the job has fulfilled it.
    auto read = std::make_shared<std::promise<std::optional<FamilyRecord>>>();
    firstRead_ = read->get_future();
    work_.post([file = file_, read] {
        std::string why;
        std::optional<FamilyRecord> record;
        try {
            if (auto text = file->read(why)) record = FamilyRecord::parse(*text);  // damage is the save's to set aside
        } catch (const std::exception&) {
        }
        // Reached after a failed read or parse too: the waiting side then gets an empty optional
        // and leaves stored_ as it was.
        read->set_value(std::move(record));
    });
    if (engine.platform().waitForWork) takeRead(true);
}

RecordBook::~RecordBook()
{
    // The first settle() takes the outcome of a running save, which may put its changes back into
    // pending_, before startSave() refills saving_.
    settle();
    startSave();  // what is still pending; a save that fails now leaves it to the run's end, as its log line says
    settle();
}

void RecordBook::note(FamilyRecord::Change change, bool save)
{
    // May run before the first read has arrived; takeRead() then rebuilds the view with this
    // change on top of what was stored.
    change(view_);
    if (!file_) return;
    pending_.push_back(std::move(change));
    if (save) checkpoint();
}

const FamilyRecord& RecordBook::record()
{
    takeRead(true);
    return view_;
}

void RecordBook::checkpoint()
{
    if (saveRunning_) saveAgain_ = saveAgain_ || !pending_.empty();
    else startSave();
    if (engine_.platform().waitForWork) settle();
}

void RecordBook::frame()
{
    takeRead(false);
    if (outcomeReady_.load(std::memory_order_acquire)) takeSave();
}

void RecordBook::settle()
{
    do {
        work_.wait();
        takeRead(false);
        if (outcomeReady_.load(std::memory_order_acquire)) takeSave();  // may start the save a checkpoint asked for
    } while (saveRunning_);
}

void RecordBook::startSave()
{
    if (!file_ || pending_.empty()) return;
    // saving_ keeps its own copy while the job works on another, for rebuild() meanwhile and for a
    // retry if the save fails.
    saving_ = std::move(pending_);
    pending_.clear();
    saveRunning_ = true;
    work_.post([this, file = file_, changes = saving_] {
        Outcome out;
        try {
            out.saved = file->save([&](const std::optional<std::string>& stored) -> std::optional<std::string> {
                FamilyRecord r;
                if (stored) {
                    auto parsed = FamilyRecord::parse(*stored);
                    // A stored text that does not parse leaves out.record empty, so takeSave()
                    // treats the save as failed and keeps the changes.
                    if (!parsed) return std::nullopt;
                    r = std::move(*parsed);
                }
                for (const auto& change : changes) change(r);
                out.record = r;
                return r.dump();
            });
        } catch (const std::exception& e) {
            out.saved = {false, e.what(), {}};
        }
        std::lock_guard lock(mutex_);
        outcome_ = std::move(out);
        outcomeReady_.store(true, std::memory_order_release);
    });
}

void RecordBook::takeRead(bool wait)
{
    if (!firstRead_.valid()) return;
    if (!wait && firstRead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() leaves the future invalid, so the first read is applied once and later calls return at
    // the top.
    if (auto r = firstRead_.get()) stored_ = std::move(*r);
    rebuild();
    ++generation_;
}

void RecordBook::takeSave()
{
    Outcome out;
    {
        std::lock_guard lock(mutex_);
        out = std::move(*outcome_);
        outcome_.reset();
        outcomeReady_.store(false, std::memory_order_relaxed);
    }
    // Taken later, the first read would put older contents over what this save stored.
    takeRead(true);  // it came first
    saveRunning_ = false;
    for (const auto& line : out.saved.logs) engine_.log(line);
    if (out.saved.ok && out.record) {
        stored_ = std::move(*out.record);
    } else {
        if (!toldInMemory_)
            engine_.log("the record cannot be stored in " + file_->where() + " (" + out.saved.why +
                        "); it is kept in memory for this run");
        toldInMemory_ = true;
        // Older changes go first: {a, b} from the failed save and {c} noted meanwhile become {a,
        // b, c}.
        saving_.insert(saving_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
        pending_ = std::move(saving_);
    }
    saving_.clear();
    rebuild();
    ++generation_;
    // The flag is cleared before the new save starts, so a failure is not retried endlessly
    // without another checkpoint.
    if (std::exchange(saveAgain_, false)) startSave();
}

void RecordBook::rebuild()
{
    view_ = stored_;
    for (const auto& change : saving_) change(view_);
    for (const auto& change : pending_) change(view_);
}

}  // namespace qa
