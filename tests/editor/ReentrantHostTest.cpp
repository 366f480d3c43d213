// A host may close the editor from inside a call that one of the window's own
// handlers made: the window then goes when that handler has returned.
#include "tests/editor/EditorFixture.h"

namespace quelvarn::testing {
namespace {

class ReentrantHost : public EditorTest {
protected:
    void closeEditorOnce(VstInt32 onOpcode) {
        hostReaction = [this, onOpcode](VstInt32 opcode) {
            if (opcode != onOpcode || closed) return;
            closed = true;
            close();
        };
    }
    bool closed = false;
};

TEST_F(ReentrantHost, ClosingTheEditorFromTheAutomationOfATurnIsSafe) {
    openAndSettle();
    kit::HeadlessWindow& stillThere = screen();
    closeEditorOnce(audioMasterAutomate);

    stillThere.press(kit::MouseButton::Left, dialCentreX(6), kDialCentreY);
    stillThere.move(dialCentreX(6), kDialCentreY - 10);
    ASSERT_TRUE(closed);
    EXPECT_EQ(editorWindow(), nullptr) << "closed for the host at once";
    EXPECT_EQ(windowsDestroyed, 0) << "but kept while its handler runs";
    EXPECT_EQ(hostAutomations.size(), 1u);

    // Input that was already under way still reaches a whole window, and
    // nothing more reaches the plug-in.
    stillThere.move(dialCentreX(6), kDialCentreY - 20);
    stillThere.release(kit::MouseButton::Left, dialCentreX(6), kDialCentreY - 20);
    EXPECT_EQ(hostAutomations.size(), 1u);

    idle();
    EXPECT_EQ(windowsDestroyed, 1);
    EXPECT_EQ(timersAtDestruction, 0u);

    // The editor opens again as usual.
    EXPECT_EQ(open(), 1);
    idle();
    EXPECT_NE(editorWindow(), nullptr);
}

TEST_F(ReentrantHost, ClosingTheEditorWhileTheAboutBoxIsOpenIsSafe) {
    openAndSettle();
    kit::HeadlessWindow& stillThere = screen();
    stillThere.whileInformationShown([this](const kit::InformationBox&) { close(); });

    click(kit::MouseButton::Left, 690, 40);
    ASSERT_EQ(stillThere.informationBoxes().size(), 1u);
    EXPECT_EQ(editorWindow(), nullptr);
    EXPECT_EQ(windowsDestroyed, 0);

    idle();
    EXPECT_EQ(windowsDestroyed, 1);
}

TEST_F(ReentrantHost, AWindowClosedOutsideAnyHandlerGoesAtOnce) {
    openAndSettle();
    close();
    EXPECT_EQ(windowsDestroyed, 1);
}

} // namespace
} // namespace quelvarn::testing
