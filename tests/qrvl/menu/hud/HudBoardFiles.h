// The board's files from the source tree, and a rules engine whose clock
// the game moves on: what a whole game of the HUD's tests plays on.
#pragma once

#include "norv/vfs/Vfs.h"
#include "qrvl/original/rules/RulesEngine.h"

class HudBoardFiles : public RulesEngine {
public:
    HudBoardFiles()
    {
        Norv::Vfs::Initialize();
        Norv::MountNative(Norv::PosixPath(NORV_TEST_SOURCE_DIR "/../../../../data/board/"), "", 0);
        install(this);
    }
    ~HudBoardFiles() override
    {
        install(nullptr);
        Norv::Vfs::Shutdown();
    }
};
