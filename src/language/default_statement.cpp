// Each item of a `default` block acts at once, so the next one already starts from it.
#include "language/default_statement.h"

#include "core/scoped_value.h"
#include "language/camera_statement.h"
#include "language/parser.h"
#include "language/textures/layer_statements.h"
#include "language/textures/texture_statements.h"

namespace {

struct Parse_Defaults {
    Texture texture;
    Camera camera;
    bool being_changed = false;
};

Parse_Defaults defaults;

void parse_default_texture() {
    Texture texture = Parse_Texture();
    if (!Is_Plain(texture)) Fatal_Error("Default texture cannot be material map or tiles.");
    if (texture.layer_count() > 1) Fatal_Error("Default texture cannot be layered.");
    defaults.texture = std::move(texture);
}

// It works on a copy, because the item being read may itself draw on the defaults.
bool accept_default_layer_item() {
    Texture_Layer& current = defaults.texture;
    Texture_Layer changed = current;
    if (!Accept_Layer_Item(changed)) return false;
    current = std::move(changed);
    return true;
}

}  // namespace

const Texture& Default_Texture() { return defaults.texture; }

const Camera& Default_Camera() { return defaults.camera; }

bool Inside_Default_Block() { return defaults.being_changed; }

void Parse_Default() {
    const Scoped_Value inside(defaults.being_changed, true);
    Open_Brace();
    while (true) {
        if (Accept(Token::Texture)) parse_default_texture();
        else if (Accept(Token::Camera)) Parse_Camera(defaults.camera);
        else if (!accept_default_layer_item()) break;
    }
    Close_Brace();
}

void Reset_Parse_Defaults() { defaults = {}; }
