# Updates the label and the progress bar every frame.
extends CanvasLayer

onready var label = $Label
onready var bar = $Progress


func _process(_delta):
	var f = Engine.get_idle_frames()
	label.text = "Frame " + str(f)
	bar.value = float(f % 120) / 119.0
