// The entry point: reads and settles the options, then renders the frames.
#include <span>

#include "core/messages.h"
#include "core/streams.h"
#include "frame/animation.h"
#include "frame/help.h"
#include "frame/options/ini_writer.h"
#include "frame/options/option_reader.h"
#include "frame/options/option_settling.h"
#include "frame/options/option_summary.h"
#include "frame/start_up.h"
#include "platform/display.h"

// Gathers the options from the INI file first and the command line second, so that the command
// line has the last word, then settles them and renders.
int main(int argc, char** argv) {
    First_Time_Init();
    const std::vector<std::string> words = XDisplay_Parse_Args(argc, argv);

    Current_Stage = Stage::Banner;
    Print_Banner();
    // The first word is the program's name, so fewer than two means that no arguments were given.
    // The program ends here in that case.
    if (words.size() < 2) Print_All_Help();

    if (!Read_Env_INI()) Find_Default_INI();
    Read_Command_Line(std::span(words).subspan(1));

    Check_Image_Size();
    Make_Scene_Name();
    Open_Stream_Files();
    Write_INI();
    Check_Animation_Options();
    Check_Render_Window();
    Select_Output_Format();
    Print_Options();

    Render_All_Frames();
    Terminate_Program(Exit_Code::Done);
}
