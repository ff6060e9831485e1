# With the offline-earnings reminder switched on, the first start schedules "Your reward is
# ready" on channel 0 for a minute later; while the game runs it comes due and shows as a
# notice, and leaves the list of scheduled reminders.
remote offlineearningson 1
remote offlineearningsnotion 1
remote offlineearningsminutes 1
wait 4.5
autoplay 15
state
# expect {"state":{"screen":"menu","notice":null}}
# expect-has state.notifications "channel":"0"
# expect-has state.notifications Zumbrel
wait 45
state
# expect {"state":{"notifications":[],"notice":"Zumbrel"}}
text noticeText
# expect-has text Your reward is ready! Come and claim now
screenshot $TMP/notice.png
# png $TMP/notice.png 540 960
quit
