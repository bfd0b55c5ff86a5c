-- The pictures of the extras. The title calls a label named after the item, or else "normal".
_include "_cast"
local labels = scene()

local NAMES = {[0] = "workshop", "gate", "pond"}
local CAPTIONS = {[0] = "The lamplighter's workshop", "The garden gate", "The moonlit pond"}
local PRIORITY = 150

local function show(number)
  _layer(NAMES[number], "CG", 0, 0, 0, 0, PRIORITY, -1, -1)
  wait(0.3)
  narrate(CAPTIONS[number])
  _clear "CG"
end

function labels.workshop()
  show(GetVar "Picture")
end

labels.normal = labels.workshop
