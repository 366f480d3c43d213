/*
 * Turns the command line into a HostOptions and supplies the usage text. parseHostOptions walks
 * the arguments once, writes accepted values straight into the caller's struct and stops at the
 * first bad argument with an error text. Fields that no argument names keep what the caller put
 * there, and after an error the earlier arguments have already taken effect.
 */
#include "tools/host/HostOptions.h"

#include <cstdlib>
#include <string_view>

namespace quelvarn::tools {
namespace {

// Accepts text only if strtod consumes it to the end, so "12x" and "" fail. Words such as "nan"
// and "inf" do pass, which leaves range checks to the caller. out is written even on failure.
bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0';
}

} // namespace

// The numeric defaults quoted here repeat the initial values in HostOptions and must change with
// them.
const char* hostUsage() {
    return "usage: quelvarn-host [options]\n"
           "  --plugin PATH       the plug-in library (default: the one built beside this tool)\n"
           "  --program N|NAME    factory program by number (0-32) or name (default 0)\n"
           "  --set I=V           parameter I (0-7) to value V (0..1) after the program; repeatable\n"
           "  -i, --input FILE    stereo or mono WAV to process (default: a built-in test signal)\n"
           "  -o, --output FILE   WAV to write (default quelvarn-render.wav)\n"
           "  --rate HZ           sample rate of the built-in signal (default 44100)\n"
           "  --block N           frames per block (default 512)\n"
           "  --tail SECONDS      silence rendered after the input (default 2)\n"
           "  --info              print the effect's names, parameters and programs only\n";
}

std::optional<std::string> parseHostOptions(int argc, char** argv, HostOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Taking a value advances the loop's own i, so the next pass starts after it. The
        // following argument is taken whatever it looks like, even if it begins with a dash.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        double number = 0;
        if (arg == "-h" || arg == "--help") {
            // Parsing goes on, so a bad argument later still gives an error instead of the help.
            o.help = true;
        } else if (arg == "--info") {
            o.infoOnly = true;
        } else if (arg == "--plugin" || arg == "--program" || arg == "-i" || arg == "--input" || arg == "-o" ||
                   arg == "--output" || arg == "--set" || arg == "--rate" || arg == "--block" || arg == "--tail") {
            const auto v = value();
            if (!v)
                return "missing value after " + std::string(arg);
            if (arg == "--plugin") {
                o.pluginPath = *v;
            } else if (arg == "--program") {
                o.program = *v;
            } else if (arg == "-i" || arg == "--input") {
                o.inputWav = *v;
            } else if (arg == "-o" || arg == "--output") {
                o.outputWav = *v;
            } else if (arg == "--set") {
                const auto eq = v->find('=');
                double index = 0;
                // "3=0.5" is stored as index 3 with value 0.5, while "2.5=1" fails because
                // int(2.5) is 2. The range tests come first so that a huge index is not converted
                // to int.
                if (eq == std::string::npos || !parseNumber(v->substr(0, eq), index) ||
                    !parseNumber(v->substr(eq + 1), number) || index < 0 || index > 7 || index != int(index))
                    return "--set wants INDEX=VALUE with INDEX 0-7, got " + *v;
                o.parameterValues.emplace_back(static_cast<int>(index), static_cast<float>(number));
            } else if (arg == "--rate") {
                // The negated range also rejects NaN, for which both comparisons are false.
                if (!parseNumber(*v, number) || !(number >= 1000.0 && number <= 768000.0))
                    return "--rate wants a rate from 1000 to 768000 Hz";
                o.sampleRate = number;
            } else if (arg == "--block") {
                if (!parseNumber(*v, number) || number < 1 || number > 65536 || number != int(number))
                    return "--block wants a whole number from 1 to 65536";
                o.blockSize = static_cast<int>(number);
            } else {
                if (!parseNumber(*v, number) || !(number >= 0.0 && number <= 600.0))
                    return "--tail wants seconds from 0 to 600";
                o.tailSeconds = number;
            }
        } else {
            return "unknown argument: " + std::string(arg);
        }
    }
    return std::nullopt;
}

} // namespace quelvarn::tools
