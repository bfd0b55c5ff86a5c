-- The staff roll, which the extras show once the chapter has been finished.
local labels = scene()

local ROAD, INTRO_AND_LOOP = 1, 2
local DARK = true

function labels.roll()
  _playmusic(ROAD, INTRO_AND_LOOP, 100)
  if _BeginStaffroll("staffroll", DARK) then idle() end
end
