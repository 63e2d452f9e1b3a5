-- The players of a game, to look at or to choose one.
require('menu/playerPages.lua')
ShowPage('menu/chooseCharacterInPlay.xml')

-- The cards of the players listed stand in rows of up to three (four or
-- more in two rows alike), each row centred on the panel, one row halfway
-- down the room of two. The program calls this once it has shown them.
local CARD_W, CARD_H, GAP, TOP = 200*S, 146*S, 4*S, PY + 40*S
function ArrangePlayers(count)
  local perRow = count <= 3 and count or math.ceil(count / 2)
  local rows = math.ceil(count / math.max(perRow, 1))
  local top = TOP + (2 - rows) * (CARD_H + GAP) / 2
  for n = 1, count do
    local row, column = math.floor((n - 1) / perRow), (n - 1) % perRow
    local inRow = math.min(perRow, count - row * perRow)
    local card = screen:GetControl('Player' .. n .. 'Frame')
    card:SetX(PX + 320*S - (inRow * CARD_W + (inRow - 1) * GAP) / 2 + column * (CARD_W + GAP))
    card:SetY(top + row * (CARD_H + GAP))
  end
end
