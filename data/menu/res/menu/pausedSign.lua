-- The sign over the still picture while the Pause key holds the game: the
-- pause menu's title on its ribbon in the middle of the window.
S = arialLargeBL == 34 and 1.4 or 1
screen:GetControl('root'):InsertFromXml('menu/pausedSign.xml')
