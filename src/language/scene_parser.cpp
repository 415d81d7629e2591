// The top level of a scene file, and what begins and ends a parse.
#include "language/scene_parser.h"

#include <algorithm>

#include "language/atmosphere_statements.h"
#include "language/camera_statement.h"
#include "language/default_statement.h"
#include "language/directives/directives.h"
#include "language/directives/user_files.h"
#include "language/expressions.h"
#include "language/global_settings.h"
#include "language/objects/object_statements.h"
#include "language/objects/scene_linking.h"
#include "language/parser.h"
#include "language/scanner/tokenizer.h"
#include "scene/scene_frame.h"

namespace {

// Runs one parse from start to finish: it opens the tokenizer, reads top-level items into the
// global `scene` until the end of the file, completes the lists and then drops the parse's own
// state. Each item is recognised by its first word and handed to the parser of its kind, which
// stores or returns the result. The scene is completed while the tokenizer is still up, and the
// stage is changed before the teardown begins.
constexpr double LAST_BARE_DIRECTIVE_VERSION = 2.99;

void parse_background() {
    Open_Brace();
    scene.background = Parse_Colour();
    Close_Brace();
}

void parse_sky_sphere() {
    Sky_Sphere sky = Parse_Sky_Sphere_Block();
    // The block has been parsed in full by now; the earlier sky is replaced as a whole, not merged
    // with the new one.
    if (scene.sky_sphere) Parse_Warning(0, "Only one sky-sphere allowed (last one will be used).");
    for (Pigment& pigment : sky.pigments) Prepare_Pigment(pigment);
    scene.sky_sphere = std::move(sky);
}

// Older scenes write three of the directives without their "#".
bool accept_bare_directive() {
    // Only looks at the word, because Parse_Directive has to read it itself. A bare `version`
    // passes without a warning.
    const Token word = Peek();
    if (word == Token::Declare || word == Token::Include) {
        Parse_Warning(LAST_BARE_DIRECTIVE_VERSION, "Should have '#' before '%s'.", Token_Text(word));
    } else if (word != Token::Version) {
        return false;
    }
    Parse_Directive();
    return true;
}

void parse_scene_object() {
    // The last resort of Parse_Scene_Items, so a word that nothing else accepted ends up in the
    // error below.
    Object object = Parse_Object();
    if (!object) Expected_Error("object or directive");
    Post_Process_Object(*object);
    Link_To_Scene(std::move(object));
}

void Parse_Scene_Items() {
    // The order of the tests matters at the end: loose settings and bare directives are tried
    // first, and whatever remains has to be an object.
    while (!Accept(Token::End_Of_File)) {
        if (Accept(Token::Camera)) Parse_Camera(scene.camera);
        else if (Accept(Token::Background)) parse_background();
        else if (Accept(Token::Fog)) scene.fog_list.push_back(Parse_Fog_Block());
        else if (Accept(Token::Rainbow)) scene.rainbow_list.push_back(Parse_Rainbow_Block());
        else if (Accept(Token::Sky_Sphere)) parse_sky_sphere();
        else if (Accept(Token::Media)) Parse_Media_Block(scene.atmosphere_media);
        else if (Accept(Token::Default)) Parse_Default();
        else if (Accept(Token::Global_Settings)) Parse_Global_Settings();
        else if (!Accept_Loose_Setting() && !accept_bare_directive()) parse_scene_object();
    }
}

void finish_scene() {
    Finish_Scene_Lists();
    // Fogs and rainbows were appended in the order of the file, so after this the last one written
    // comes first.
    std::ranges::reverse(scene.fog_list);
    std::ranges::reverse(scene.rainbow_list);
    Post_Process_Media(scene.atmosphere_media);
    // Can be tested only here, once the whole file, with its includes, has been read.
    if (scene.object_list.empty()) Fatal_Error("No objects in scene.");
}

}  // namespace

void Parse_Scene() {
    // A #version of one frame must not change how the next one starts.
    static const double version_option = options.language_version;
    // The static keeps the value found on the first call, before a scene could alter it, and each
    // later call starts from that.
    options.language_version = version_option;

    Tokenizer_Init();
    Current_Stage = Stage::Parsing;
    Parse_Scene_Items();
    // Comes before Tokenizer_End, which abandons the user files.
    Finish_User_Files();
    finish_scene();

    Current_Stage = Stage::Cleanup_Parse;
    Tokenizer_End();
    Reset_Parse_Defaults();
}
