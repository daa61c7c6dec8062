/*
 * Reads whole files and replaces files in one step, creating missing folders on the way.
 */
#include "bake/files.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bake/error.h"

namespace bake {

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    // Kept in the target's own folder, since a rename cannot cross file systems.
    const fs::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors still hidden in the buffer; a failed open ends up here too.
        if (!out.flush()) throw Error(fmt::format("{}: cannot write", temporary.string()));
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) throw Error(fmt::format("{}: cannot write: {}", path, error.message()));
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(fmt::format("{}: cannot read", path));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace bake
