# The settings dialog: the stand-in nick shows an empty field, a typed nick is saved on continue
# and shown the next time; in a level the back key (Esc) asks whether to quit and a second press closes the
# question again.
wait 6
state
# expect {"state":{"screen":"tutorial","nick":"Player"}}
# restart
ads nofill
wait 6
state
# expect {"state":{"screen":"menu","nick":"Player"}}
press canvas/menuPanel/environmentPanel/mainsettingsButton
shown canvas/menuScreens/settingsArea
# expect {"shown":true}
text canvas/menuScreens/settingsArea/card/nickBox/settingsNickAreaField
# expect {"text":""}
pos canvas/menuScreens/settingsArea/card/nickBox/settingsNickAreaField
# expect-near screen.x 270 1
# expect-near screen.y 685 1
tap 270 685
type Rocket Ray
# expect {"text":"Rocket Ray"}
press canvas/menuScreens/settingsArea/card/continueButton
shown canvas/menuScreens/settingsArea
# expect {"shown":false}
store nick
# expect {"value":"Rocket Ray"}
store nickEntered
# expect {"value":1}
log
# expect-has log **NEW Nick: Rocket Ray
press canvas/menuPanel/environmentPanel/mainsettingsButton
text canvas/menuScreens/settingsArea/card/nickBox/settingsNickAreaField
# expect {"text":"Rocket Ray"}
press canvas/menuScreens/settingsArea/card/closeSettingsPanel
invoke GameButtonManager startButton
state
# expect {"state":{"screen":"level"}}
key back
shown canvas/menuScreens/quitpanel
# expect {"shown":true}
screenshot $TMP/quit.png
# png $TMP/quit.png 540 960
key back
shown canvas/menuScreens/quitpanel
# expect {"shown":false}
state
# expect {"state":{"screen":"level"}}
quit
# expect {"quit":true}
