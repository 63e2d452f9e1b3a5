-- The skip report: what the computer players did while their turns were
-- skipped, a page at a time. OK, the space bar, Return or Escape shows the
-- next page, and plays on from the last.
require('menu/menuButtons.lua')
screen:GetControl('root'):InsertFromXml('menu/skipReport.xml')

function Released(name)
  if name == 'OKKey' then callback:OKKeyPressed() end
end

function Screen:OnKeyDown(key)
  if key == keys.KEY_SELECT or key == keys.KEY_SPACE or key == keys.KEY_ESCAPE then callback:OKKeyPressed() end
end
