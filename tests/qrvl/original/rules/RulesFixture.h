// An in-memory game for the rules tests: the rules engine with a hand-moved
// clock, a presenter that records what it is asked to show, and the
// headless game with its instant answers for the choice screens. A test
// fails when the game reports a fault.
#pragma once

#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/RulesEngine.h"

#include <string>
#include <vector>

// Reads game files from the data folder of the source tree through the VFS.
class TestEngine : public RulesEngine {
public:
    TestEngine();
    ~TestEngine() override;
    void playSound(char const* name) override { sounds.push_back(name); }
    // A fast-forward runs the game's waits this many times faster.
    float GetTimeDistortionFactor() const override { return clockSpeed; }

    std::vector<std::string> sounds;
    float clockSpeed = 1.0f;
};

class RecordingPresenter : public InMemoryPresenter {
public:
    void showInfoPopup(RuleMessage const& message, int ms) override
    {
        popups.push_back(message.at(0).id);
        lastPopup = message;
        shown.push_back(message);
        InMemoryPresenter::showInfoPopup(message, ms);
    }
    void addToReport(RuleMessage const& message) override { report.push_back(message); }
    void showSpace(BoardSpace const* space, RuleMessage const& words, int ms) override
    {
        spaces.push_back(words);
        InMemoryPresenter::showSpace(space, words, ms);
    }
    void tellMoney(MoneyMove const& move, RuleMessage const& words) override
    {
        moneyWords.push_back(words);
        InMemoryPresenter::tellMoney(move, words);
    }
    bool sawPopup(std::string const& id) const;

    std::vector<std::string> popups;
    RuleMessage lastPopup;
    std::vector<RuleMessage> report;
    // Every message shown, now or after the one before.
    std::vector<RuleMessage> shown;
    // The words of every space shown, in order.
    std::vector<RuleMessage> spaces;
    // The words of every amount moved, which join the bar's messages.
    std::vector<RuleMessage> moneyWords;
    // Numbers the wheel stops on, in order; random once they run out.
    std::vector<int> wheel;
    int getValuePointedTo() override;
};

// The parts the game is built on, made before it.
struct RulesFixtureParts {
    TestEngine engine;
    RecordingPresenter presenter;
    InstantChoices screens;
};

class RulesFixture : public RulesFixtureParts, public HeadlessGame {
public:
    // The night school's fork, whose branch leads to its diploma, where a new
    // career is chosen, and the space that offers a change of career or two
    // raises for keeping the job.
    static constexpr int kNightSchoolFork = 40;
    static constexpr int kCareerChangeSpace = 50;
    // The road's only lost job space, before the night school.
    static constexpr int kLostJobSpace = 38;

    explicit RulesFixture(int numPlayers, unsigned seed = 1);
    ~RulesFixture();

    // Steps from one space to the next through their plain links.
    int stepsTo(int from, int to);
    // The player's car moves from the space before onto `space` and the
    // board applies it; the board's state once it rests.
    int landOn(int seat, int space);
    // The person at `seat` takes night school at its fork, then moves on to
    // the diploma and takes the career their answer chooses.
    void reachTheDiploma(int seat);
    // A game of pass and play, every seat a person's, the cars but the
    // first player's at the start.
    void passAndPlayPeople();
};
