#pragma once

#include "platform/file_system.h"

#include <memory>
#include <mutex>

namespace testsupport {

// The system's file system on a disk that fills up when a test says so: from a chosen write
// on, every write (an append or a replace) is refused as a full disk, as ENOSPC would be, an
// append after writing half of its bytes, the way a real disk fills in the middle of a write.
// Truncation, and each step of a replacement, can be refused too. Until then every call goes
// to the real files.
class FakeFileSystem final : public platform::FileSystem {
public:
    // The steps that fail as a disk's input/output error would make them fail: a replace
    // (the old file stays, as when its writing or its rename fails), the sync of a name after
    // the replace went through, the opening of a file for appending.
    enum class Step { Replace, NameSync, Open };

    // The `n`th write from now (1: the next one) and every later one are refused.
    void refuseFromWrite(int n) {
        std::lock_guard lock(m_state->mutex);
        m_state->writesLeft = n - 1;
    }
    // Writes are taken again.
    void makeRoom() {
        std::lock_guard lock(m_state->mutex);
        m_state->writesLeft = -1;
    }
    void refuseTruncation(bool refuse) {
        std::lock_guard lock(m_state->mutex);
        m_state->refuseTruncation = refuse;
    }
    // The `n`th call of `step` from now (1: the next one) and every later one fail.
    void failFrom(Step step, int n) {
        std::lock_guard lock(m_state->mutex);
        m_state->callsLeft[static_cast<int>(step)] = n - 1;
    }
    // `step` works again.
    void mend(Step step) {
        std::lock_guard lock(m_state->mutex);
        m_state->callsLeft[static_cast<int>(step)] = -1;
    }

    Opening openForAppend(const std::filesystem::path& file) override {
        if (m_state->fails(Step::Open))
            return {nullptr, ioError(file, "open")};
        Opening opening = m_real->openForAppend(file);
        if (opening.file)
            opening.file = std::make_unique<File>(std::move(opening.file), m_state, file);
        return opening;
    }
    platform::FileOutcome replace(const std::filesystem::path& file, std::string_view content) override {
        if (m_state->refuses())
            return diskFull(file);
        if (m_state->fails(Step::Replace))
            return ioError(file.string() + ".new", "rename");
        return m_real->replace(file, content);
    }
    platform::FileOutcome syncName(const std::filesystem::path& file) override {
        if (m_state->fails(Step::NameSync))
            return ioError(file.parent_path(), "sync");
        return m_real->syncName(file);
    }
    platform::FileOutcome remove(const std::filesystem::path& file) override { return m_real->remove(file); }

private:
    struct State {
        std::mutex mutex;
        int writesLeft = -1;             // below zero: no limit
        int callsLeft[3] = {-1, -1, -1}; // per Step, as writesLeft
        bool refuseTruncation = false;

        // Counts one write; true when the disk has no room for it.
        bool refuses() {
            std::lock_guard lock(mutex);
            return countDown(writesLeft);
        }
        // Counts one call of `step`; true when it fails.
        bool fails(Step step) {
            std::lock_guard lock(mutex);
            return countDown(callsLeft[static_cast<int>(step)]);
        }
        static bool countDown(int& left) {
            if (left < 0)
                return false;
            if (left == 0)
                return true;
            --left;
            return false;
        }
        bool refusesTruncation() {
            std::lock_guard lock(mutex);
            return refuseTruncation;
        }
    };

    static platform::FileFailure diskFull(const std::filesystem::path& file) {
        return {platform::FileFailure::Kind::DiskFull, file.string() + ": write: No space left on device"};
    }
    static platform::FileFailure ioError(const std::filesystem::path& file, const char* step) {
        return {platform::FileFailure::Kind::Other, file.string() + ": " + step + ": Input/output error"};
    }

    class File final : public platform::AppendFile {
    public:
        File(std::unique_ptr<platform::AppendFile> real, std::shared_ptr<State> state,
             std::filesystem::path path)
            : m_real(std::move(real)), m_state(std::move(state)), m_path(std::move(path)) {}

        platform::FileOutcome append(std::string_view bytes) override {
            if (!m_state->refuses())
                return m_real->append(bytes);
            m_real->append(bytes.substr(0, bytes.size() / 2));
            return diskFull(m_path);
        }
        platform::FileOutcome truncate(std::uint64_t size) override {
            if (m_state->refusesTruncation())
                return ioError(m_path, "truncate");
            return m_real->truncate(size);
        }

    private:
        std::unique_ptr<platform::AppendFile> m_real;
        std::shared_ptr<State> m_state;
        std::filesystem::path m_path;
    };

    std::shared_ptr<platform::FileSystem> m_real = platform::FileSystem::local();
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace testsupport
