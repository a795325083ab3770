/*
 * Makes a fresh private folder under the system temp folder by trying random names until
 * create_directory reports a new one, then limits it to its owner. The destructor removes the
 * folder with all its contents. writeFile and readFile move bytes unchanged in binary mode and
 * throw when the stream fails.
 */
#include "support/temp_folder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace testsupport {
namespace {

// A name no other test is likely to take; TempFolder tries again when one is taken anyway.
std::string freshName() {
    // The shared counter goes into the seed, so two calls in the same clock tick, even on
    // different threads, still seed the generator differently.
    static std::atomic<unsigned> counter{0};
    std::seed_seq seed{std::random_device{}(),
                       static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
                       counter.fetch_add(1)};
    std::mt19937 generator(seed);
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // sizeof counts the string's closing null, so the last letter's index is sizeof minus 2: 36
    // characters, indexes 0 to 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = "quorvel-test-";
    for (int i = 0; i < 10; ++i)
        name += kLetters[pick(generator)];
    return name;
}

} // namespace

TempFolder::TempFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // After 100 names that were all taken, the constructor gives up and throws rather than loop
    // for ever.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / freshName();
        // False only when the name is taken; any other failure throws.
        if (std::filesystem::create_directory(candidate)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all);
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("no free temporary folder name under " + base.string());
}

TempFolder::~TempFolder() {
    // Errors are dropped here because a destructor must not throw, and a folder that is already
    // gone leaves nothing to remove.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testsupport
