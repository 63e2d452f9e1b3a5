// The board's files from the source tree and a rules engine of the test's
// own, installed for each test of the games played without screens, with
// the presenter and the instant answers those games share.
#pragma once

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/RulesEngine.h"

#include "norv/vfs/Vfs.h"

#include <gtest/gtest.h>

#include <string>

class HeadlessBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Norv::Vfs::Initialize();
        Norv::MountNative(Norv::PosixPath(NORV_TEST_SOURCE_DIR "/../../../../data/board/"), "", 0);
        RulesEngine::install(&rules);
    }
    void TearDown() override
    {
        RulesEngine::install(&gameRules);
        Norv::Vfs::Shutdown();
    }

    // Reads a saved game's body into the game, as the game's Continue does.
    static bool LoadBody(HeadlessGame& game, std::string const& body)
    {
        FGData data;
        if (!data.duplicate(reinterpret_cast<unsigned char const*>(body.data()), static_cast<int>(body.size())))
            return false;
        FGDataReader reader;
        reader.init(&data);
        return game.load(&reader);
    }

    RulesEngine& gameRules = RulesEngine::get();
    RulesEngine rules;
    InMemoryPresenter presenter;
    InstantChoices answers;
};
