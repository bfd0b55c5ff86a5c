-- Words for the pictures of a scene. Those that take time return when the picture is at rest.

_include "_story"

local APPLY, ALPHA, SHAKE = 0, 4, 8
local APPEND = 2
local KEEP_PLACE = 1
local STAND_SECONDS = 0.4
local EASE_OUT = -2

local places = {
  close = 2, centre = 3, left = 4, right = 5,
  far_centre = 6, far_left = 7, far_right = 8, outer_left = 9, outer_right = 10,
}

local function _queue(kind, x, y, seconds)
  _effect(kind, x, y, 0, 0, 0, 0, "", seconds, 0)
end

local function _apply(name)
  _effect(APPLY, APPEND, 0, 0, 0, 0, 0, name, 0, 0)
end

local function _fade_in(name, seconds)
  _queue(ALPHA, 0, 0, 0)
  _queue(ALPHA, 1, 0, seconds)
  _apply(name)
  wait(seconds)
end

-- Lets the layer "NEXT" cover the whole scene, and then makes it the background of an empty one.
local function _change_scene(rule, seconds)
  _trans("NEXT", rule, 0.2)
  _fade_in("NEXT", seconds or 1)
  _clear "*NEXT"
  _rename("NEXT", "BG")
  _priority("BG", 0)
  _trans("BG", "", 0)
end

local ABOVE_CHARACTERS = 150

-- A picture of bmp/visual, wiped in along a rule of bmp/trans, or faded in without one. The characters go.
function scenery(name, rule, seconds)
  _layer(name, "NEXT", 0, 0, 0, 0, ABOVE_CHARACTERS, -1, -1)
  _change_scene(rule, seconds)
end

function fade_out(seconds)
  _layer("", "NEXT", 255, 0, 0, 0, ABOVE_CHARACTERS, -1, -1)
  _change_scene(nil, seconds)
end

local function _change_stand(name, position)
  _stand(name, position, STAND_SECONDS, EASE_OUT)
  wait(STAND_SECONDS)
end

-- A picture of bmp/stand, such as "s_mira01", appears at a place. If that very picture is on the scene, it walks there.
function enter(name, place)
  _change_stand(name, places[place or "centre"])
end

-- Another picture of a character takes the place of the one on the scene. This does not wait.
function mood(name)
  _stand(name, KEEP_PLACE, 0.2, 0)
end

function leave(place)
  _change_stand("", places[place])
end

function leave_all()
  _change_stand("", KEEP_PLACE)
end

-- Starts at so many pixels, and dies away.
function shake(name, pixels, seconds)
  _queue(SHAKE, pixels, pixels, 0)
  _queue(SHAKE, 0, 0, seconds)
  _apply(name)
  wait(seconds)
end

local FIREFLIES = 1

-- They drift over the pictures until `_SceneRelease()`.
function fireflies()
  _SceneSetInfo(FIREFLIES, 0.8, 1.2, 8, "")
  _SceneSetArea(40, 4, -16)
  _SceneExec(true)
end
