/*
 * Fills a program from the factory tables by its number, 0 to 32, and cuts names to 49 characters.
 */
#include "core/APluginProgram.h"

#include "core/FactoryPrograms.h"
#include "core/HostText.h"

APluginProgram::APluginProgram(int number) noexcept {
    for (int i = 0; i < kNumParams; ++i)
        values[i].store(programValues[number][i]);
    setName(programNames[number]);
}

void APluginProgram::setName(std::string_view text) noexcept {
    quelvarn::copyToHost(name_, text, kNameCapacity - 1);
}
