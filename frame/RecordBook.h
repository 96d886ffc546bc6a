// The record for the whole run (frame/ChildRecord.h: every child's, in one file), held once in
// memory: the engine keeps it (made on first use), every screen notes into it and the parents'
// corner reads it.
//
// A note changes the record in memory at once and is kept as a pending change. At each
// checkpoint (a question or a round ended, a screen opens, the app goes into the background or
// quits, the run ends) the pending changes go to a save on a thread of its own: under the
// folder's lock, which every copy of the app takes, it reads the file as it is now, applies the
// changes to it in order and writes it whole (temporary file, flush, rename). So no frame waits
// for the disk, and copies of the app sharing a folder keep every note of each other: each
// replays its own changes onto what the others stored. A save that fails keeps its changes
// pending for the next checkpoint; the record stays in memory for the run, with one log line.
//
// One save runs at a time; a checkpoint during it saves what was noted meanwhile once it ends.
// Where the platform asks (headless and scripted runs) each save is waited for at its checkpoint.
#pragma once

#include "engine/Engine.h"
#include "frame/ChildRecord.h"
#include "platform/BackgroundWork.h"

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

namespace qa {

class RecordBook : public Keeper {
public:
    explicit RecordBook(Engine& engine);  // starts reading what is stored
    ~RecordBook() override;               // saves what is pending, and waits for it
    RecordBook(const RecordBook&) = delete;
    RecordBook& operator=(const RecordBook&) = delete;

    // `change` runs now on this run's record and again, on the save's thread, on the file's: it
    // holds what it needs by value. `save`: the note ends a question or a round, a checkpoint.
    void note(FamilyRecord::Change change, bool save);
    // This run's record: what was stored, with the notes not stored yet on top (the first call
    // waits for the first read, a small file read without the lock).
    const FamilyRecord& record();
    // Grows whenever record() may have changed other than by a note of this run (a save took
    // in what another copy stored).
    long generation() const { return generation_; }

    void checkpoint() override;
    void frame() override;
    void settle();  // waits for the saves started, and takes their outcome

private:
    struct Outcome {
        RecordFile::Saved saved;
        std::optional<FamilyRecord> record;  // what is stored now, when saved
    };
    void startSave();
    void takeRead(bool wait);
    void takeSave();
    void rebuild();  // the view: stored, then the changes in flight and pending

    Engine& engine_;
    RecordFile* file_;  // nullptr: nothing is kept
    std::future<std::optional<FamilyRecord>> firstRead_;
    std::mutex mutex_;                 // guards outcome_
    std::optional<Outcome> outcome_;   // of the save that ended, until it is taken
    std::atomic<bool> outcomeReady_{false};
    FamilyRecord stored_;                      // as the last save (or the first read) found the file
    std::vector<FamilyRecord::Change> saving_;  // handed to the save that runs
    std::vector<FamilyRecord::Change> pending_;
    FamilyRecord view_;
    bool saveRunning_ = false;
    bool saveAgain_ = false;  // a checkpoint came while a save ran
    bool toldInMemory_ = false;
    long generation_ = 0;
    BackgroundWork work_;  // last, so it ends first: its jobs use the members above
};

}  // namespace qa
