-- Words for the music and the sounds of a scene. Volumes are percentages, and even 90 is clearly softer than 100.

local INTRO_AND_LOOP = 2
local ONCE, LOOP = 0, 1

function music(number, volume)
  _playmusic(number, INTRO_AND_LOOP, volume or 100)
end

-- This does not wait. The next piece starts at its own volume.
function fade_music(seconds)
  _volume(0, seconds)
end

function sound(name, volume)
  _playsound(name, "", volume or 100, ONCE)
end

-- A sound that goes on behind the scene, in place of the last one. Without a name there is none.
function ambience(name, volume)
  if name then _playsound(name, "ambience", volume or 100, LOOP) else _stopsound "ambience" end
end

-- The shop calls these after a purchase and after a sale.
function buy_voice()
  sound "se004"
end

function sell_voice()
  sound "se004"
end
