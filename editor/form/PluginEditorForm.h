#pragma once
// The editor window's form, TPLUGINEDITORWINDOW: a 760 x 130 panel with eight
// dials, their value labels, a click area over the logo and the three skin
// images.
#include "editor/form/FormResource.h"

namespace quelvarn::form {

const FormResource& pluginEditorForm();

} // namespace quelvarn::form
