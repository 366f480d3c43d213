#pragma once
// A form as stored data: the window's own settings, then its components in
// creation order, each with its settings and the names of the handlers that
// its events run. The loader turns this into controls; nothing here acts.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "editor/form/FormColor.h"

namespace quelvarn::form {

struct FontSettings {
    std::string_view name;
    int height = 0; // negative: the glyphs' height in pixels, without leading
    TColor color = clBlack;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string_view charset;
};

enum class BorderStyle { bsNone, bsSingle };

struct FormSettings {
    int left = 0;
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    BorderStyle borderStyle = BorderStyle::bsSingle;
    bool systemMenu = true; // BorderIcons [biSystemMenu]
    std::string_view caption;
    TColor color = clSilver;
    FontSettings font;
    bool ctl3D = true;
    bool scaled = true;
    int pixelsPerInch = 96;
    int textHeight = 13;
    bool visible = false;
    bool oldCreateOrder = false;
};

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class BorderDrawPosition { bdOverControls, bdUnderControls };

struct ContainerComponent {
    std::string_view name;
    Bounds bounds;
    BorderDrawPosition borderDrawPosition = BorderDrawPosition::bdOverControls;
    int tabOrder = 0;
};

struct DibImageComponent {
    std::string_view name;
    Bounds bounds;
    std::string_view imageList;
    int indexMain = -1;
    int opacity = 255;
    double scale = 100.0;
    int angle = 0;
    bool center = false;
    bool stretch = false;
    int dibTabOrder = -1;
};

struct PointerAngles {
    int start = 0;
    int range = 360;
    double resolution = 0.0; // stored only: neither drawing nor dragging reads it
};

enum class MouseControlStyle { mcsLinear, mcsRotate };
enum class MouseLinearSensitivity { mlsVertical, mlsHorizontal, mlsBoth };

struct DialComponent {
    std::string_view name;
    Bounds bounds;
    int tag = 0;
    int min = 0;
    int max = 100;
    int position = 0;
    bool autoSize = false;
    std::string_view imageList;
    int indexMain = -1;
    int indexPointer = -1;
    int pointerRadius = 0;
    PointerAngles pointerAngles;
    int pointerNumGlyphs = 1;
    bool pointerRotate = false;
    int pointerOpacityActive = 255;
    int pointerOpacityNormal = 255;
    MouseControlStyle mouseControlStyle = MouseControlStyle::mcsLinear;
    MouseLinearSensitivity mouseLinearSensitivity = MouseLinearSensitivity::mlsVertical;
    double verticalPixelsPerPosition = 1.0;
    double horizontalPixelsPerPosition = 1.0;
    int pageSize = 0;    // stored only: linear dragging has no pages
    int smallChange = 0; // stored only
    int opacity = 255;
    int dibTabOrder = -1;
    std::string_view onChange;
    std::string_view onMouseDown;
    std::string_view onMouseUp;
};

// A picture control without a picture: it draws nothing and reports clicks.
struct ClickAreaComponent {
    std::string_view name;
    Bounds bounds;
    std::string_view onClick;
};

enum class TextLayout { tlTop, tlCenter, tlBottom };
enum class TextAlignment { taLeftJustify, taRightJustify, taCenter };

struct FadeLabelComponent {
    std::string_view name;
    Bounds bounds; // the design size; an auto-sized label follows its text
    std::string_view caption;
    bool visible = true;
    bool autoSize = true;
    TColor color = clInfoBk;
    bool parentColor = false;
    bool transparent = false;
    FontSettings font;
    bool parentFont = false;
    TColor colorHighlighted = clWhite;
    int frameCount = 10;
    int frameDelay = 50; // milliseconds per fade step
    TextLayout layout = TextLayout::tlTop;
    TextAlignment alignment = TextAlignment::taLeftJustify;
    bool wordWrap = false;
    bool showAccelChar = true;
    int angle = 0;
    double scale = 100.0;
    int opacity = 255;
    int dibTabOrder = -1;
};

enum class TransparentMode { tmFixed, tmAuto };
enum class ImageRetrieval { irInternal };

struct ImageItem {
    std::string_view displayName;
    ImageRetrieval retrieval = ImageRetrieval::irInternal;
    std::span<const std::uint8_t> data; // the stored image record
    int angle = 0;
    bool autoSize = false;
    bool masked = false;
    int opacity = 255;
    double scale = 100.0;
    bool transparent = false;
    TColor transparentColor = clBlack;
    TransparentMode transparentMode = TransparentMode::tmFixed;
};

struct ImageListComponent {
    std::string_view name;
    std::vector<ImageItem> images;
};

using Component = std::variant<ContainerComponent, DibImageComponent, DialComponent, ClickAreaComponent,
                               FadeLabelComponent, ImageListComponent>;

struct FormResource {
    std::string_view name;      // the resource's own name
    std::string_view className; // the class whose instance it describes
    FormSettings form;
    std::vector<Component> components; // in creation order, which is drawing order
};

} // namespace quelvarn::form
