/*
 * Describes the editor window as constant data for the form loader. Small helpers fill in one
 * dial, one value label and the image list, and build joins them with the container, the panel
 * picture and the click area. Components refer to each other by name and image number, so the
 * constants below have to agree with the list that skinImages returns.
 */
#include "editor/form/PluginEditorForm.h"

#include <string>

#include "core/ParamIndex.h"
#include "editor/skin/SkinImages.h"

namespace quelvarn::form {

namespace {

constexpr std::string_view kImageList = "DIBImageList1";
// These numbers are positions in the list that skinImages returns; reordering that list means
// changing them too.
constexpr int kImagePointer = 0;
constexpr int kImageChassis = 1;
constexpr int kImageKnob = 2;

// Dials and labels step 80 pixels to the right; each label's left edge lies
// on its dial's last column, 20 pixels above the dial.
constexpr int kDialStep = 80;
constexpr int kFirstDialLeft = 31;
constexpr int kDialTop = 52;
constexpr int kFirstLabelLeft = 71;
constexpr int kLabelTop = 32;

constexpr FontSettings kSansSerif{"MS Sans Serif", -11, clBlack, false, false, false, "DEFAULT_CHARSET"};

// The names are the components' own, and the controls are found by them.
constexpr std::string_view kDialNames[kNumParams] = {"par0", "par1", "par2", "par3", "par4", "par5", "par6", "par7"};
// Entry i belongs to the dial at entry i above. If kNumParams grew, the added entries would be
// empty names, so both tables must grow with it.
constexpr std::string_view kLabelNames[kNumParams] = {"par0label", "par1label", "par2label", "par3label",
                                                      "par4label", "par5label", "par6label", "par7label"};

// Expects i from 0 to kNumParams - 1. The dials all name the same three handlers, and the tag
// carries i to tell them apart.
DialComponent dial(int i) {
    DialComponent d;
    d.name = kDialNames[i];
    // Dial 3, for example, starts at 31 + 80 * 3 = 271 and covers columns 271 to 311.
    d.bounds = {kFirstDialLeft + kDialStep * i, kDialTop, 41, 41};
    d.tag = i;
    d.autoSize = true;
    d.imageList = kImageList;
    d.indexMain = kImageKnob;
    d.indexPointer = kImagePointer;
    d.pointerRadius = 13;
    d.pointerAngles = {210, 300, 300.0};
    // The loader accepts only these values for the style, the sensitivity and the vertical pixels
    // per position.
    d.mouseControlStyle = MouseControlStyle::mcsLinear;
    d.mouseLinearSensitivity = MouseLinearSensitivity::mlsVertical;
    d.verticalPixelsPerPosition = 1.0;
    d.horizontalPixelsPerPosition = 1.0;
    d.pageSize = 50;
    d.smallChange = 50;
    d.opacity = 255;
    d.dibTabOrder = -1;
    d.onChange = "par0Change";
    d.onMouseDown = "KnobMouseDown";
    d.onMouseUp = "KnobMouseUp";
    return d;
}

// Starts hidden and without text. The 3 by 13 size is only the stored design size, since the
// loader passes on just the corner.
FadeLabelComponent valueLabel(int i) {
    FadeLabelComponent l;
    l.name = kLabelNames[i];
    l.bounds = {kFirstLabelLeft + kDialStep * i, kLabelTop, 3, 13};
    l.caption = "";
    l.visible = false;
    l.autoSize = true;
    l.color = clInfoBk;
    l.parentColor = false;
    l.transparent = false;
    l.font = kSansSerif;
    l.parentFont = false;
    l.colorHighlighted = clWhite;
    l.frameCount = 10;
    l.frameDelay = 50;
    l.layout = TextLayout::tlTop;
    l.wordWrap = false;
    l.showAccelChar = true;
    l.dibTabOrder = -1;
    return l;
}

ImageListComponent skinImages() {
    ImageItem pointer;
    pointer.displayName = "Index pointer";
    pointer.data = kit::skin::pointerRecord();
    pointer.transparent = true;
    pointer.transparentColor = 4539717; // red = green = blue = 69
    pointer.transparentMode = TransparentMode::tmFixed;

    // Its key is stored but not in effect: the panel is drawn whole.
    ImageItem chassis;
    chassis.displayName = "Chassis";
    chassis.data = kit::skin::chassisRecord();
    chassis.transparent = false;
    chassis.transparentColor = 13421772;
    chassis.transparentMode = TransparentMode::tmAuto;

    ImageItem knob;
    knob.displayName = "Drejeknap";
    knob.data = kit::skin::knobRecord();
    knob.transparent = true;
    knob.transparentColor = clBlack;
    knob.transparentMode = TransparentMode::tmFixed;

    // The items hold views of the skin records, not copies, so those bytes must stay in place as
    // long as the form is used.
    return {kImageList, {pointer, chassis, knob}};
}

FormResource build() {
    FormResource r;
    r.name = "TPLUGINEDITORWINDOW";
    r.className = "TPluginEditorWindow";

    FormSettings& f = r.form;
    f.left = 237;
    f.top = 759;
    // Repeated in the container's bounds below, which are the ones the loader uses; keep both
    // equal.
    f.clientWidth = 760;
    f.clientHeight = 130;
    f.borderStyle = BorderStyle::bsNone;
    f.systemMenu = true;
    f.caption = "Brondelm Quelvarn Reverb";
    f.color = clSilver;
    f.font = kSansSerif;
    // Changes the form's own copy, so the labels keep the black of kSansSerif.
    f.font.color = clWhite;
    f.ctl3D = false;
    f.scaled = false;
    f.pixelsPerInch = 96;
    f.textHeight = 13;
    f.visible = true;
    f.oldCreateOrder = true;

    // Has to stay first, or the loader rejects the form.
    r.components.emplace_back(
        ContainerComponent{"DIBContainer1", {0, 0, 760, 130}, BorderDrawPosition::bdOverControls, 0});
    // Directly after the container, so the panel lies beneath the other controls.
    r.components.emplace_back(
        DibImageComponent{"DIBImage1", {0, 0, 760, 130}, kImageList, kImageChassis, 255, 100.0, 0, false, false, -1});
    for (int i = 0; i < kNumParams; ++i)
        r.components.emplace_back(dial(i));
    r.components.emplace_back(ClickAreaComponent{"Image1", {652, 18, 85, 45}, "Image1Click"});
    // Added last of the controls: a shown label whose text reaches column 652 is drawn over the
    // click area.
    for (int i = 0; i < kNumParams; ++i)
        r.components.emplace_back(valueLabel(i));
    // May follow the controls that use it, because the loader reads image lists in a pass of their
    // own.
    r.components.emplace_back(skinImages());
    return r;
}

} // namespace

// Built on the first call and shared by later ones; initialising a local static is thread-safe.
const FormResource& pluginEditorForm() {
    static const FormResource form = build();
    return form;
}

} // namespace quelvarn::form
