-- What is said during the battle in the terraced garden. Its stage calls these labels at its turn events.

_include "_cast"
local labels = scene()

function labels.sprites_giggle()
  stranger("Gl01", "[B0A0FF]Hee hee! The lamplighter has come to play![]")
  tobin(CALM, "Mind the bramble on the path. It scratches.")
  kohaku(GLAD, "Keep to the warm light, and they cannot blow it out.")
end

function labels.old_moss_wakes()
  stranger("Gl01", "[B0A0FF]Old Moss! Wake up! They are putting the lights back on![]")
  mira(WORRIED, "Is that... is the hill getting up?")
  kohaku(CALM, "That is Old Moss. Be gentle. He only wants the dark to sleep in.")
end

-- The last words of a battle that has closed: its stage has set GardenClosed, and the story goes on.
function labels.closed()
end
