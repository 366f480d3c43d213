// Draws the three skin images and writes them as image records, by default
// into the editor's skin folder, where they are committed and built in:
//   quelvarn-generate-skin [output-folder]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/skin/ImageRecordWriter.h"
#include "tools/skin/SkinArt.h"

namespace {

bool writeRecord(const std::filesystem::path& path, const quelvarn::kit::Bitmap32& image) {
    const std::vector<std::uint8_t> record = quelvarn::skinart::encodeImageRecord(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "quelvarn-generate-skin: cannot write %s\n", path.string().c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", path.string().c_str(), record.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: quelvarn-generate-skin [output-folder]\n");
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(QUELVARN_SKIN_DIR);
    using namespace quelvarn::skinart;
    const bool written = writeRecord(folder / "pointer.dib", drawPointer()) &&
                         writeRecord(folder / "chassis.dib", drawChassis()) &&
                         writeRecord(folder / "knob.dib", drawKnob());
    return written ? 0 : 1;
}
