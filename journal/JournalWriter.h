#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "journal/Journal.h"
#include "journal/JournalFrame.h"
#include "journal/JournalHeader.h"

namespace lk {

// Appends a battle journal to its file, a line at a time. Lines are handed to the system at
// least once per second of play, at every pause and when the journal closes, so a program
// killed at any moment loses at most the last second. A writer dropped without Close leaves
// an unfinished journal: the battle can be resumed from it.
class JournalWriter {
  public:
    static constexpr float kFlushSeconds = 1.0f;

    // A new journal at `file` (one there is replaced): the header is written at once, through
    // `file`.new, so the journal never lacks a whole header. Null, and error says why, when the
    // file cannot be written.
    static std::unique_ptr<JournalWriter> Create(const std::filesystem::path& file,
                                                 const JournalHeader& header, std::string& error);
    // Goes on with a journal read back from `file`: a line a kill cut short is dropped first.
    static std::unique_ptr<JournalWriter> Continue(const std::filesystem::path& file,
                                                   const Journal& journal, std::string& error);
    // Left unfinished (a program closed mid-battle): the journal says how far the battle got.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // The frame, after it ran: a line when it had anything besides the usual time step, and
    // always before a flush (so the journal tells how far the battle got).
    void Write(const JournalFrame& frame);
    void Flush();
    // The closing line: how the battle ended ("finished", "restarted", "left", "abandoned")
    // and its record. Nothing is written after it.
    void Close(const std::string& how, const nlohmann::json& record);

    bool closed() const { return closed_; }
    const std::filesystem::path& file() const { return file_; }
    // Frames the journal covers so far.
    int frames() const { return lastFrame_ + 1; }
    bool failed() const { return failed_; }

  private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    JournalWriter(std::filesystem::path file, std::FILE* handle, float frameTime, int lastFrame);
    void Line(const nlohmann::json& line);

    std::filesystem::path file_;
    std::unique_ptr<std::FILE, FileCloser> handle_;
    float frameTime_;
    int lastFrame_;
    int lastWritten_;
    float unflushedSeconds_ = 0.0f;
    bool closed_ = false;
    bool failed_ = false;
};

}  // namespace lk
