-- The title screen and the extras behind it. The title draws its own pictures, from its layout files.
_include "_cast"
local labels = scene()

local NEW_GAME, CONTINUE, EXTRAS, QUIT = 1, 2, 3, 4
local STAFF_ROLL, PICTURES, BACK = 11, 12, 13

-- Rows of the data file "title_name": the extras, whose names are also what unlocks them.
local ENDING_ITEM, PICTURES_ITEM = 0, 1
local PICTURE_NAMES = {[0] = "workshop", "gate", "pond"}

-- The file of unlocked extras in the save folder. Its number is clear of the numbers of the saves.
local EXTRAS_FILE = 990
local SAVE_ALLOWED = 1
local TITLE_MUSIC = 1

local function load_title_data()
  LoadTitleScranbleData "title_code"
  LoadTitleNameData "title_name"
  LoadTitleBalloonData "title_balloon"
  LoadTitlePageData "title_page"
  LoadTitleFlagData(EXTRAS_FILE)
end

local function show_items(layout)
  BeginAddTitleItem()
  _AddTitleItem(layout, -1, layout .. "_text")
  EndAddTitleItem()
  ActiveMouse()
end

-- The title stores what was picked in "Result".
local function await_pick()
  SetVar("Result", 0)
  repeat idle() until GetVar "Result" ~= 0
  local picked = GetVar "Result"
  SetVar("Result", 0)
  return picked
end

local function open_extra(item, ...)
  SetVar("ExtrasItem", item)
  _MeMenu(item, ...)
end

function labels.top()
  _SetSystemFlag(SAVE_ALLOWED, false)
  music(TITLE_MUSIC)
  InitTitle()
  load_title_data()
  show_items "title_main"
  _ExecTitle()
  while true do
    local picked = await_pick()
    if picked == NEW_GAME then
      CaptureTitle()  -- The title's picture, to fade from.
      ExitTitle()
      fade_music(1)
      fade_out(1)
      _SetSystemFlag(SAVE_ALLOWED, true)
      jump "opening:workshop"
    elseif picked == CONTINUE then
      _LoadMenu()
    elseif picked == EXTRAS then
      SetTitleMode(0)
      SetTitlePage(1)
      show_items "title_extras"
    elseif picked == STAFF_ROLL then
      open_extra(ENDING_ITEM, "", "", "", "", "", "", "", "")
    elseif picked == PICTURES then
      open_extra(PICTURES_ITEM, "The workshop", "The garden gate", "The moonlit pond", "", "", "", "", "")
    elseif picked == BACK then
      SetTitleMode(-1)
      show_items "title_main"
    elseif picked == QUIT then
      _QuitGame(false)
    end
  end
end

-- The title comes here when an entry of an extras menu has been picked; "Result" is the entry.
function labels._mecall()
  if GetVar "ExtrasItem" == ENDING_ITEM then
    _MeCall(0, "roll")
  else
    SetVar("Picture", GetVar "Result")
    _CallVisual(PICTURES_ITEM, "", "", "")
  end
end
