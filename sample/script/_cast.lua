-- The people of the tale. `mira(GLAD, "A line", "and another")` shows a page with her name, face and voice.

_include "_story"
_include "_pictures"
_include "_sounds"

CALM, GLAD, WORRIED = 1, 2, 3

local LAYER = 3

local function _character(name, voice_prefix)
  local function picture(manner) return ("%s%02d"):format(name:lower(), manner) end

  return speaker(name, function(manner)
    for other = CALM, WORRIED do
      if other ~= manner and _is_exist("s_" .. picture(other), LAYER) then mood("s_" .. picture(manner)) end
    end
    _face(picture(manner))
    _playvoice(("%s%02d"):format(voice_prefix, manner))
  end)
end

mira = _character("Mira", "Mi")
tobin = _character("Tobin", "To")
kohaku = _character("Kohaku", "Ko")

-- Heard, but not seen.
stranger = speaker("???", function(voice) _playvoice(voice) end)
