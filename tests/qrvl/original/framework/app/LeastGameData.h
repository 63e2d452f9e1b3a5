// The least the game's application object starts with in these tests: a
// fresh user folder, one language's texts standing in for every other's,
// empty screens' and board's archives, and the game's smallest window.
#pragma once

#include "norv/application/ShellSettings.h"
#include "tests/support/Environment.h"
#include "tests/support/PakPacker.h"
#include "tests/support/TempFolder.h"

struct LeastGameData {
    TempFolder home;
    TempFolder resources;
    NorvTest::Environment environment;

    // Lays the data out and points the game at it; false when an archive
    // could not be packed.
    bool Lay()
    {
        resources.Write("texts/englishUK.xml", "<texts langID='en'><string id='S_OK'>OK</string></texts>");
        resources.Write("screens/none", "");
        if (!Pack(resources / "screens", resources / "res.pak") || !Pack(resources / "screens", resources / "board.pak"))
            return false;
        environment.Set("XDG_DATA_HOME", home.path);
        environment.Set("QUORVEL_RESOURCES", resources.path);
        Norv::g_screenWidth = 1024;
        Norv::g_screenHeight = 768;
        Norv::g_fullScreen = false;
        return true;
    }
};
