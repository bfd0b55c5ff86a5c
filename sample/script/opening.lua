-- The Lantern Garden, chapter one: the night the lanterns went out.
-- A load replays from the save point, so each one is followed by all the pictures and the music that it needs.

_include "_cast"
local labels = scene()

local ROAD, WORKSHOP, GARDEN = 1, 2, 3

function labels.workshop()
  save_point("The lamplighter's workshop", false)
  music(WORKSHOP)
  scenery("workshop", "bloom", 1.5)
  narrate("Above the village there is a garden of seven terraces,",
          "and in that garden stand [FFD070]one hundred lanterns[].")
  narrate("For sixty years Master Wick had lit them every evening.",
          "Then he went to visit his sister, for just one night,",
          "and left his apprentice in charge.")
  enter("s_mira01", "centre")
  mira(CALM, "Wicks trimmed. Oil topped up. Ladder... mostly a ladder.",
             "Nothing can possibly go wrong.")
  sound "knock"
  wait(0.8)
  enter("s_mira01", "left")
  enter("s_tobin03", "right")
  tobin(WORRIED, "Mira? Something has gone wrong.")
  mira(WORRIED, "I had only just finished saying it!")
  tobin(WORRIED, "The terraces have gone dark. I was saying good night",
                 "to the marrows, and suddenly I couldn't tell which was which.")
  mira(CALM, "You say good night to the marrows?")
  tobin(CALM, "They grow better. Please try to keep to the point.")
  mira(CALM, "Right. Master Wick left a note for emergencies.",
             "It's in the old tongue of the garden. Listen:")
  mira(CALM, "「{灯籠/とうろう}の{火/ひ}が{消/き}えたら、[FFD070]{狐/きつね}[]に{道/みち}を{聞/き}きなさい。」",
             "\"If the lanterns go out, ask the [FFD070]fox[] the way.\"")
  tobin(WORRIED, "Which fox? Does it say anything else?")
  mira(GLAD, "\"Take a scarf.\" Come on, Tobin!")
  fade_music(1)
  fade_out(1)
  jump "gate"
end

function labels.gate()
  save_point("The garden gate", true)
  music(GARDEN)
  ambience("night", 88)
  scenery("gate", "sweep", 1.2)
  narrate("Only the gate lamps still burned. Beyond them the path climbed",
          "into a darkness that seemed to be trying not to giggle.")
  enter("s_tobin03", "left")
  enter("s_mira01", "right")
  stranger("Gl01", "[B0A0FF]Hee hee. Puff, puff, and out they go![]")
  sound "rustle"
  shake("s_tobin03", 10, 0.6)
  tobin(WORRIED, "That hedge spoke. I planted that hedge.",
                 "I brought it up better than this.")
  stranger("Ko01", "「そこの{二人/ふたり}、しっぽを{踏/ふ}まないでおくれ。」",
                   "\"You two there, kindly do not tread on my tail.\"")
  enter("s_tobin03", "outer_left")
  enter("s_mira01", "outer_right")
  sound "shimmer"
  enter("s_kohaku01", "centre")
  kohaku(CALM, "I am {Kohaku/こはく}, guardian of this garden, terror of the night,",
               "and nine hundred years old next spring.")
  mira(GLAD, "Oh, look at you! You'd fit in a teapot!")
  kohaku(WORRIED, "That happened once, and I was guarding it.")
  kohaku(CALM, "What you heard were [B0A0FF]gloom sprites[]. They are not wicked.",
               "They see a flame and simply have to blow it out,",
               "like guests at somebody else's birthday.")
  kohaku(CALM, "Every light here was lit from the [FFD070]Mother Lantern[] by the pond.",
               "Wake her, and the rest will remember how.")
  tobin(CALM, "The path divides here. The fireflies went left,",
              "but the little lanterns on the right are still dark.")

  _name "Mira"
  _face "mira01"
  _text "Which way shall we go?"
  _SetMenuPos(0.5, 0.12)
  if choose("Follow the fireflies", "Light the little lanterns first") == 1 then
    mira(GLAD, "They know this garden better than we do. Quick!")
  else
    SetVar("LitThePath", 1)
    sound "kindle"
    tobin(GLAD, "Good. Then whoever comes after us will find the way.")
  end
  jump "pond"
end

function labels.pond()
  save_point("The moonlit pond", true)
  music(GARDEN)
  ambience("night", 88)
  scenery("pond", "sweep", 1.2)
  fireflies()
  if GetVar "LitThePath" == 1 then
    narrate("A thread of small lights followed them up to the pond,",
            "where the Mother Lantern stood with her feet in the moon.")
  else
    narrate("The fireflies led them, by no means directly, to the pond,",
            "where the Mother Lantern stood with her feet in the moon.")
  end
  enter("s_mira03", "centre")
  enter("s_tobin01", "outer_left")
  enter("s_kohaku01", "outer_right")
  mira(WORRIED, "One match left. I've never lit her without Master Wick.",
                "What if my hand shakes?")
  tobin(CALM, "Then it shakes. Seedlings tremble too, and up they come.",
              "Here, I'll hold your scarf against the wind.")
  kohaku(CALM, "And say the words. She likes to be asked.")
  mira(CALM, "「[FFD070]{小/ちい}さな{灯/あか}り[]よ、{夜/よる}の{庭/にわ}を{照/て}らしておくれ。」",
             "\"[FFD070]Little light[], shine on the garden tonight.\"")
  fade_music(1)
  sound "kindle"
  wait(1.2)
  music(ROAD)
  narrate("The flame leaned left, leaned right, and stood up tall.",
          "Gold ran over the water like honey off a spoon.")
  mira(GLAD, "She's lit! Tobin, she's lit!")
  tobin(GLAD, "It's a good scarf.")
  stranger("Gl01", "[B0A0FF]Ooooh. Look, everyone! A BIG one![]")
  kohaku(GLAD, "Ah. Did I mention that they would all come running?",
               "Stand close, lamplighter. The night is only beginning.")
  jump "camp"
end

-- What Kohaku sells at her stall, in the order of the item table.
local HONEY_BUN, BARLEY_TEA, LAMP_OIL = 0x03000001, 0x03000002, 0x06000001
local BRASS_WICK, GARDEN_GLOVES = 0x05000001, 0x05000002
local STALL = {HONEY_BUN, BARLEY_TEA, LAMP_OIL, BRASS_WICK, GARDEN_GLOVES}

local PARTY = {RACE_Mira, RACE_Tobin, RACE_Kohaku}
local NAMES = {[RACE_Mira] = "Mira", [RACE_Tobin] = "Tobin", [RACE_Kohaku] = "Kohaku"}
local MARKET_MONEY = 200

local SCREEN_SECONDS = 0.1

-- The message window steps aside, so that the camp screens have the keys.
local function _clear_for_screens()
  wait(SCREEN_SECONDS)
end

-- A camp screen keeps the scene waiting while it has the focus, so this frame passes once the player has left it.
local function _until_closed()
  idle()
end

local function stall()
  gmenu.GM_ClearItemList()
  for _, item in ipairs(STALL) do gmenu.GM_AddItemList(item) end
  while true do
    _name "Kohaku"
    _face "kohaku01"
    _text "What would you like?"
    _SetMenuPos(0.5, 0.12)
    local answer = choose("Buy", "Sell", "That is all")
    if answer == 3 then break end
    _clear_for_screens()
    if answer == 1 then gmenu.GM_Buy() else gmenu.GM_Sell() end
    _until_closed()
  end
  print(("Money after the stall: %d (paid %d)"):format(user_data():get_money(), gmenu.GM_GetBuyMoney()))
end

local function look_at(race)
  _clear_for_screens()
  gmenu.GM_StatusMenu(user_data():unit(race):id())
  _until_closed()
end

local function get_ready()
  _clear_for_screens()
  gmenu.GM_Studio(true)
  _until_closed()
  for _, race in ipairs(PARTY) do
    local unit = user_data():unit(race)
    local carried = {}
    for _, item in ipairs(unit:items()) do table.insert(carried, id_to_name(item)) end
    print(("%s carries [%s], summon level %d"):format(NAMES[race], table.concat(carried, ", "), unit:get_fix_level()))
  end
end

-- The battle in the terraced garden, the battle data's stage 10. "Try again" starts it over with the party as it set
-- off; the answer is how it ended: won, lost or escaped.
local GARDEN_STAGE = 10
-- In frames: how long the story waits for a decided battle to close. One that was released closes at once.
local LONGEST_CLOSE = 900
local LEAVING_SECONDS = 0.5

local function garden_battle()
  local retry = false
  -- What is said during the battle shows over the garden, so the pond and its fireflies go first.
  _clear("")
  _SceneRelease()
  while true do
    SetVar("GardenClosed", 0)
    btl_initialize_(GARDEN_STAGE, false, retry)
    btl_run_()
    repeat idle() until btl_result_() ~= BTL_RSL_None
    local result = btl_result_()
    print(("The garden battle ended: %d"):format(result))
    -- A won, lost or escaped battle shows its close, at whose end its stage sets GardenClosed; a retry ends at once.
    if result ~= BTL_RSL_Retry then
      for _ = 1, LONGEST_CLOSE do
        if GetVar("GardenClosed") == 1 then break end
        idle()
      end
    end
    wait(LEAVING_SECONDS)
    if result ~= BTL_RSL_Retry then return result end
    retry = true
  end
end

-- Kohaku writes the lamplighter into her book of the garden's friends.
local function sign_the_book()
  _clear_for_screens()
  gmenu.GM_InputName(user_data():unit(RACE_Mira):id(), 0, "ミラ")
  _until_closed()
  print("Name entered: " .. gmenu.GM_GetInputName())
end

-- Until the party sets off, the camp's choices; then the battle, after which a defeat or a retreat comes back here.
local function prepare_and_fight()
  while true do
    _name "Mira"
    _face "mira01"
    _text "What shall we do before they come?"
    _SetMenuPos(0.5, 0.12)
    local answer = choose("Visit Kohaku's stall", "See how everyone is", "Get ready together", "Set off")
    if answer == 1 then
      stall()
    elseif answer == 2 then
      _name "Mira"
      _face "mira01"
      _text "Who shall I look at?"
      _SetMenuPos(0.5, 0.12)
      look_at(PARTY[choose("Myself", "Tobin", "Kohaku")])
    elseif answer == 3 then
      get_ready()
    else
      break
    end
  end

  mira(GLAD, "Scarves on. Lanterns up. Let them come!")
  tobin(CALM, "Quietly, please. The marrows are asleep.")
  local result = garden_battle()
  if result == BTL_RSL_Win then return true end
  -- Back from the garden, by the pond.
  music(ROAD)
  scenery("pond", nil, 1)
  fireflies()
  if result == BTL_RSL_Lose then
    narrate("The gloom sprites giggled the party", "all the way back down to the pond.")
    kohaku(CALM, "No harm done. We rest, we trim the wicks, and we try again.")
  else
    narrate("The party slipped back out through the lower gate,", "into the lantern light.")
    tobin(CALM, "A gardener knows when to wait for better weather.")
  end
  return false
end

function labels.camp()
  save_point("Camp by the Mother Lantern", true)
  music(ROAD)
  ambience("night", 88)
  scenery("pond", nil, 1)
  for _, race in ipairs(PARTY) do user_data():unit(race) end
  user_data():add_money(MARKET_MONEY)
  narrate("The gloom sprites gathered on the far terraces,", "whispering and counting.",
          "So the three of them made camp in the Mother Lantern's glow.")
  enter("s_tobin01", "left")
  enter("s_kohaku01", "right")
  tobin(CALM, "I sold the last of the marrows at market this morning.",
              "Here. That should buy us a few things.")
  kohaku(GLAD, "Then you are in luck. A guardian must eat,",
               "so I keep a little stall under the maple.")
  kohaku(CALM, "But first, my book. Every friend of the garden is written in it.",
               "How shall I write your name, lamplighter?")
  sign_the_book()
  kohaku(GLAD, "There. Now the lanterns will know you.")
  kohaku(CALM, "Honey buns, fresh tonight. The sprites have not found them yet.",
               "And I buy back what you do not need. I pay fairly, for a fox.")

  while not prepare_and_fight() do end
  jump "relit"
end

-- The battle is won, and the party is back by the pond.
function labels.relit()
  save_point("Every lantern lit", true)
  music(ROAD)
  ambience("night", 88)
  scenery("pond", nil, 1)
  fireflies()
  narrate("One by one the sprites yawned, curled up under the leaves,", "and the terraces grew still.")
  enter("s_mira02", "centre")
  mira(GLAD, "Every lantern is lit again! And nobody so much as scraped a knee.")
  tobin(GLAD, "The marrows slept through all of it. Good marrows.")
  kohaku(GLAD, "And Old Moss is snoring under the maple. Let him.", "He snores like a kettle.")
  print(("Money after the garden: %d"):format(user_data():get_money()))
  jump "ending"
end

function labels.ending()
  fade_music(2)
  fade_out(2)
  _SceneRelease()
  ambience()
  narrate("[FFD070]The Lantern Garden[]", "End of chapter one.")
  _SetMemory "ending"  -- The staff roll is among the extras from now on.
  _FromStartScript()
  idle()
end
