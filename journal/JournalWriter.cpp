/*
 * Keeps an append-only journal, one JSON line at a time, and leaves out frames that ran at the
 * usual time step. Create starts a file with its header and Continue reopens one for appending;
 * both hand out a writer whose frame counters match what the file holds. Write, Close and the
 * destructor then go through Line, which falls silent once the journal is closed or a write has
 * failed. Plain frames only move lastFrame_ ahead of lastWritten_, and that gap tells the
 * destructor whether a last marker is due.
 */
#include "journal/JournalWriter.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/log/Debug.h"

namespace lk {

JournalWriter::JournalWriter(std::filesystem::path file, std::FILE* handle, float frameTime,
                             int lastFrame)
    : file_(std::move(file)),
      handle_(handle),
      frameTime_(frameTime),
      lastFrame_(lastFrame),
      lastWritten_(lastFrame) {}

JournalWriter::~JournalWriter() {
    // Plain frames since the last line would otherwise be lost; handle_ closes the file
    // afterwards.
    if (!closed_ && lastFrame_ > lastWritten_) Line({{"f", lastFrame_}});
}

std::unique_ptr<JournalWriter> JournalWriter::Create(const std::filesystem::path& file,
                                                     const JournalHeader& header,
                                                     std::string& error) {
    // The header is written beside the journal and moved into place whole: a program killed
    // while it starts a battle leaves either no journal or one that can be read.
    std::filesystem::path fresh = file;
    fresh += ".new";
    std::FILE* handle = std::fopen(fresh.c_str(), "wb");
    if (handle == nullptr) {
        error = "the battle journal cannot be written to '" + fresh.string() + "' (" +
                std::strerror(errno) + ")";
        return nullptr;
    }
    // Starting at -1 makes frames() 0, and dropping the writer after a failed rename adds no
    // marker.
    std::unique_ptr<JournalWriter> writer(new JournalWriter(file, handle, header.frameTime, -1));
    writer->Line(header.ToJson());
    // The header must leave the buffer before the rename makes the file visible under its real
    // name.
    writer->Flush();
    std::error_code ec;
    std::filesystem::rename(fresh, file, ec);
    if (ec) {
        error =
            "the battle journal cannot be put at '" + file.string() + "' (" + ec.message() + ")";
        writer.reset();
        std::filesystem::remove(fresh, ec);
        return nullptr;
    }
    return writer;
}

std::unique_ptr<JournalWriter> JournalWriter::Continue(const std::filesystem::path& file,
                                                       const Journal& journal, std::string& error) {
    std::error_code ec;
    // Appending after a half line would fuse it with the next one, so a failed resize also
    // prevents the opening.
    if (journal.cut) std::filesystem::resize_file(file, journal.wholeBytes, ec);
    std::FILE* handle = ec ? nullptr : std::fopen(file.c_str(), "ab");
    if (handle == nullptr) {
        error = "the battle journal '" + file.string() + "' cannot be continued (" +
                (ec ? ec.message() : std::string(std::strerror(errno))) + ")";
        return nullptr;
    }
    return std::unique_ptr<JournalWriter>(
        new JournalWriter(file, handle, journal.header.frameTime, journal.lastFrame));
}

void JournalWriter::Line(const nlohmann::json& line) {
    if (closed_ || failed_) return;
    std::string text = line.dump();
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), handle_.get()) != text.size()) {
        // A full disk ends the journal, not the battle.
        failed_ = true;
        Debug::LogError("battle journal: writing '" + file_.string() + "' failed (" +
                        std::strerror(errno) + "); the rest of the battle is not kept");
    }
}

void JournalWriter::Write(const JournalFrame& frame) {
    if (closed_) return;
    lastFrame_ = frame.frame;
    unflushedSeconds_ += frame.deltaTime;
    const bool pause = frame.timeScale && *frame.timeScale == 0.0f;
    // With steps of 0.25 the sum reaches 1.0 on the fourth frame, which is written even if plain.
    const bool flush = pause || unflushedSeconds_ >= kFlushSeconds;
    if (!frame.Plain(frameTime_) || flush) {
        Line(frame.ToJson(frameTime_));
        lastWritten_ = frame.frame;
    }
    if (flush) Flush();
}

void JournalWriter::Flush() {
    if (closed_) return;
    std::fflush(handle_.get());
    unflushedSeconds_ = 0.0f;
}

void JournalWriter::Close(const std::string& how, const nlohmann::json& record) {
    if (closed_) return;
    // Must precede closed_, which silences Line and Flush. A last frame of 99 gives 100 frames.
    Line({{"end", how}, {"frames", lastFrame_ + 1}, {"record", record}});
    Flush();
    closed_ = true;
    handle_.reset();
}

}  // namespace lk
