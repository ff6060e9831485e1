# A disk that fills up during play (the fault layer under the save's files makes it full, which
# binds a run as root too): the next save fails, the player is told at once that the progress
# could not be saved, the game plays on from memory with what was set, and once there is room
# again the progress is written, so the next launch has it.
wait 6
state
# expect {"state":{"screen":"tutorial","saveHealth":"ok"}}
# restart
ads nofill
wait 6
state
# expect {"state":{"screen":"menu","saveHealth":"ok","notice":null}}
savefault full
# expect {"savefault":"disk-full"}
press canvas/menuPanel/environmentPanel/mainsettingsButton
tap 270 685
type Rocket Ray
press canvas/menuScreens/settingsArea/card/continueButton
frames 2
state
# expect {"state":{"saveHealth":"failing","notice":"SAVING IS OFF"}}
# expect-has state.noticeText Your progress could not be saved
store nick
# expect {"value":"Rocket Ray"}
savefault off
wait 20
state
# expect {"state":{"saveHealth":"ok"}}
# restart
wait 6
state
# expect {"state":{"screen":"menu","saveHealth":"ok"}}
store nick
# expect {"value":"Rocket Ray"}
