// A command-line host: runs audio through the plug-in with a factory program.
#include <cmath>
#include <cstdio>

#include "tools/host/EffectSession.h"
#include "tools/host/HostOptions.h"
#include "tools/host/WavFile.h"
#include "tools/render/TestSignal.h"

using namespace quelvarn::tools;

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "quelvarn-host: %s\n", why.c_str());
    return 1;
}

std::vector<float> interleave(const quelvarn::render::StereoSignal& signal) {
    std::vector<float> interleaved(2 * signal.frames());
    for (std::size_t i = 0; i < signal.frames(); ++i) {
        interleaved[2 * i] = signal.left[i];
        interleaved[2 * i + 1] = signal.right[i];
    }
    return interleaved;
}

// fmax ignores a NaN operand, so NaN samples do not show in the result; an empty vector gives 0.
float peak(const std::vector<float>& samples) {
    float p = 0.0f;
    for (float s : samples)
        p = std::fmax(p, std::fabs(s));
    return p;
}

} // namespace

int main(int argc, char** argv) {
    HostOptions options;
    // Set before parsing so that --plugin can replace it.
    options.pluginPath = QUELVARN_DEFAULT_PLUGIN;
    if (const auto error = parseHostOptions(argc, argv, options))
        return fail(*error + "\n" + hostUsage());
    // Help is answered before the plug-in is loaded, so it works without one.
    if (options.help) {
        std::fputs(hostUsage(), stdout);
        return 0;
    }

    std::string error;
    auto session = EffectSession::open(options.pluginPath, error);
    if (!session)
        return fail("cannot load " + options.pluginPath + ": " + error);

    if (const auto bad = session->selectProgram(options.program))
        return fail(*bad);
    // Applied after the program so that these values override its settings; for a repeated index
    // the last one wins.
    for (const auto& [index, value] : options.parameterValues)
        session->setParameter(index, value);

    // Printed after the changes above, so the parameter texts are asked for with them in place.
    session->printInfo(stdout);
    if (options.infoOnly)
        return 0;

    StereoAudio input;
    if (options.inputWav.empty()) {
        // --rate matters only for this signal; a file brings its own rate.
        input.sampleRate = options.sampleRate;
        input.interleaved = interleave(quelvarn::render::makeTestSignal(options.sampleRate));
    } else if (const auto bad = readWav(options.inputWav, input)) {
        return fail(*bad);
    }
    // render returns as many frames as it gets, so room for the decay has to be added to the
    // input. Converting to whole frames before doubling keeps left and right paired: 2 seconds at
    // 44100 Hz add 88200 frames, or 176400 floats.
    input.interleaved.resize(input.interleaved.size() +
                             2 * static_cast<std::size_t>(options.tailSeconds * input.sampleRate), 0.0f);

    StereoAudio output{input.sampleRate, session->render(input.interleaved, input.sampleRate, options.blockSize)};
    if (const auto bad = writeWav(options.outputWav, output))
        return fail(*bad);
    std::printf("rendered %zu frames at %.0f Hz with \"%s\" to %s (peak %.3f)\n", output.interleaved.size() / 2,
                output.sampleRate, session->programName().c_str(), options.outputWav.c_str(),
                static_cast<double>(peak(output.interleaved)));
    return 0;
}
