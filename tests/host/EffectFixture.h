/*
 * Drives one effect instance through its C record, so that a test names just an opcode, an index
 * or a value. The helpers use the instance unchecked and rely on SetUp having made it. A derived
 * fixture therefore calls this SetUp before it sends requests of its own.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "tests/host/TestHost.h"

namespace quelvarn::testhost {

// One loaded plug-in and one instance of it, closed again after each test.
class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<TestHost>();
        effect = host->createEffect();
        ASSERT_NE(effect, nullptr);
        // Drops the requests sent during creation, so a test sees only what its own calls cause.
        host->requests.clear();
    }
    void TearDown() override {
        if (host)
            host->closeEffect(effect);
    }

    float parameter(VstInt32 index) { return effect->getParameter(effect, index); }
    void setParameter(VstInt32 index, float value) { effect->setParameter(effect, index, value); }
    VstIntPtr request(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                      float opt = 0.0f) {
        return dispatch(effect, opcode, index, value, ptr, opt);
    }
    std::string textOf(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0) {
        GuardedText buffer;
        request(opcode, index, value, buffer.data());
        return buffer.text();
    }

    std::unique_ptr<TestHost> host;
    AEffect* effect = nullptr;
};

} // namespace quelvarn::testhost
