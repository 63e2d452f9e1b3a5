// One record of the board file: a space's kind, its amount, where the car
// goes next, and where the flat board draws it.
#pragma once

class BoardTokens;
class SkidPositions;

struct BoardRecord {
    // The board file's two-letter codes, numbered in this order. "Stop"
    // spaces end a move; "value" is the record's value field.
    enum SpaceType {
        PB, // pay the bank `value`, then the offer of a pay card
        CB, // collect `value` from the bank, then the others' collect cards
        LF, // pay `value` if not 0, then draw a Quorvel tile (steal one when none is left)
        TX, // pay taxes; a `value` of -1 refunds them instead
        LJ, // lose the job
        BB, // a baby: `value` 0 a boy, 1 a girl, 2 twins
        S2, // Spin to Win
        PD, // pay day, also when passed
        PR, // pay day with a raise, also when passed
        CC, // choose a career after college; stop
        GM, // get married, with the wedding gifts; stop
        SH, // buy a starter house; stop
        CJ, // keep or change career; stop
        BH, // keep the house or trade it for a better one; stop
        BR, // a fork (family at S91, risky at S120), `value` the other branch; stop
        LS, // sue another player
        BM, // the loans: the player's loan count becomes 5
        NL, // a text only
        MT, // miss the next turn
        EL, // move on to the next GM space
        SA, // spin again
        PC, // pay base + children x amount per child (`value` is "base&per child")
        OC, // day care: every other player pays `value` per child
        PN, // the pension spin
        RT, // retire; stop
        B5, // the start's fork, college or career, `value` the other branch; stop
        SW, // draw a Share the Wealth card
        WC, // win a competition: collect `value`, then the others' collect cards
        SF, // school fees: as PC
        HD, // a holiday: pay `value`
        HK, // a holiday per child: as PC
        HL, // a holiday Quorvel tile: as LF with the holiday's sound
        kNumTypes
    };
    // Kinds of fork screen; kNoBranch opens none.
    enum BranchType {
        kStartBranch = 0, kCareerChangeBranch = 1, kFamilyBranch = 2,
        kRiskyBranch = 3, kRetireBranch = 4, kNoBranch = 5
    };
    static constexpr int kNameSize = 9;

    // Reads one record of nine tokens; false when the text ends early, a
    // token is too long or the type code is unknown (the tokens say why).
    bool Read(BoardTokens& tokens, const SkidPositions* skidPositions);
    // A type's code, "unknown" outside the types; kept with the record's
    // interface, though nothing asks for it.
    static char const* space2string(int type);
    // A moving car ends its move on a stop space and halts for a moment on a
    // pause space (the pay days).
    bool IsStopSpace() const;
    bool IsPauseSpace() const;
    // A space without a rule of its own ends a move without a word when its
    // display code is one of these.
    bool EndsMoveSilently() const { return displayCode == 0 || displayCode == 12; }

    int x2d = 0;
    int y2d = 0;
    int spriteFrame = 0;
    int cameraMask = 0;
    char name[kNameSize] = {};
    int type = NL;
    int value = 0;
    int next = -1;
    int index = -1;
    int x = 0;
    int y = 0;
    int displayCode = 0;
    int branchType = kNoBranch;
};
