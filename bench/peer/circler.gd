# Moves one capsule on a circle of 6 m round (0, 1, -10) every frame.
extends Spatial

var phase = 0.0


func _process(delta):
	phase += delta
	translation = Vector3(6.0 * cos(phase), 1.0, -(6.0 * sin(phase) + 10.0))
