local labels = scene()

function labels.light_lantern()
  SetVar("Lanterns", GetVar("Lanterns") + 1)
  print("The keeper lights lantern " .. GetVar("Lanterns") .. ".")
  idle()
end

function labels.night()
  print("The boats find their way home.")
  while true do idle() end
end
