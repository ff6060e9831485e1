# Every driver command against the demo scene, each reply checked.
# args --demo
# The driver runs one frame before the first command: the loader scene is up.
state
# expect {"cmd":"state","state":{"scene":"loader","frame":1,"timeScale":1}}
shown loadingScreen
# expect {"cmd":"shown","path":"loadingScreen","shown":true}
frames 10
# expect {"cmd":"frames","frames":10}
state
# expect {"state":{"screen":"game","scene":"game","loading":false,"frame":11,"presses":0,"online":true}}
shown countButton
# expect {"cmd":"shown","path":"countButton","shown":true}
text countButton
# expect {"cmd":"text","path":"countButton","text":"0"}
press countButton
# expect {"cmd":"press","path":"countButton","press":true}
text countButton
# expect {"text":"1"}
# The button's centre: canvas anchor (0.5, 0.25) of a 540x960 screen, origin bottom left.
pos countButton
# expect {"cmd":"pos","path":"countButton","screen":{"x":270,"y":240}}
pos Main Camera
# expect {"cmd":"pos","path":"Main Camera","pos":{"x":0,"y":0,"z":-10}}
tap 270 240
# expect {"cmd":"tap","tap":{"x":270,"y":240,"button":"demoCanvas/countButton"}}
text countButton/caption
# expect {"text":"2"}
invoke DemoScene countPress 3
# expect {"cmd":"invoke","invoke":"DemoScene.countPress","args":["3"]}
text countButton
# expect {"text":"5"}
press nowhere
# expect-error no button at nowhere
# The ball falls from y 4.5 onto the floor (top at -1.45): it rests with its centre near -0.95.
wait 4
# expect {"cmd":"wait","wait":4}
pos ball
# expect-near pos.y -0.95 0.05
state
# expect-near state.ball.y -0.95 0.05
# The name field sits below the button; a tap focuses it.
tap 270 106
# expect {"tap":{"button":null}}
type Ann Lee
# expect {"cmd":"type","type":"Ann Lee","text":"Ann Lee"}
text nameField
# expect {"cmd":"text","path":"nameField","text":"Ann Lee"}
store demoPresses
# expect {"cmd":"store","key":"demoPresses","value":5}
store gold
# expect {"cmd":"store","key":"gold","value":null}
remote coinValue 5
# expect {"cmd":"remote","key":"coinValue","remote":"5"}
ads nofill
# expect {"cmd":"ads","ads":"nofill"}
ads fill
# expect {"cmd":"ads","ads":"fill"}
ads close
# expect-error no ad is shown
ads reward
# expect-error no ad is shown
net offline
# expect {"cmd":"net","net":"offline"}
state
# expect {"state":{"online":false}}
net online
# expect {"cmd":"net","net":"online"}
level
# expect-error level is not available yet
autoplay 1
# expect-error autoplay is not available yet
clock +3600
# expect-has clock 01.01.2026 13:00:0
key back
# expect {"cmd":"key","key":"back"}
drag 100 700 400 800 0.5
# expect {"cmd":"drag","drag":{"from":[100,700],"to":[400,800],"seconds":0.5}}
log
# expect-has log PressCounter: 5 presses
log
# expect {"cmd":"log","log":[]}
events
# expect-has events "name":"demo_press"
events
# expect {"cmd":"events","events":[]}
screenshot $TMP/demo.png
# expect {"cmd":"screenshot","width":540,"height":960}
# png $TMP/demo.png 540 960
quit
# expect {"cmd":"quit","quit":true}
