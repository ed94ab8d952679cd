# The sounds and the music (synthesised to WAV, encoded to Ogg Vorbis by sox)
# and the creature's sprite sheet.
find_program(SOX_EXECUTABLE sox REQUIRED)
find_package(PNG REQUIRED)

add_executable(make_sounds ${CMAKE_CURRENT_LIST_DIR}/make_sounds.cpp)
add_executable(make_creature ${CMAKE_CURRENT_LIST_DIR}/make_creature.cpp)
target_link_libraries(make_creature PRIVATE PNG::PNG)
set_target_properties(make_sounds make_creature PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(sound_work ${CMAKE_BINARY_DIR}/generated/sounds)
set(music_dir ${PIQ_RUN_DIR}/data/musics)
set(piq_sounds walk gallop fugue)
set(sound_wavs "")
set(sound_oggs "")
foreach(sound ${piq_sounds})
  list(APPEND sound_wavs ${sound_work}/${sound}.wav)
  list(APPEND sound_oggs ${music_dir}/${sound}.ogg)
endforeach()

add_custom_command(OUTPUT ${sound_wavs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sound_work}
  COMMAND make_sounds ${sound_wavs}
  DEPENDS make_sounds
  COMMENT "Synthesising the sounds and the music")

# -R: sox's output is then the same on every run.
set(sound_commands "")
foreach(sound ${piq_sounds})
  list(APPEND sound_commands COMMAND ${SOX_EXECUTABLE} -R ${sound_work}/${sound}.wav
       -C 4 ${music_dir}/${sound}.ogg)
endforeach()
add_custom_command(OUTPUT ${sound_oggs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${music_dir}
  ${sound_commands}
  DEPENDS ${sound_wavs}
  COMMENT "Encoding the sounds and the music as Ogg Vorbis")

add_custom_command(OUTPUT ${PIQ_RUN_DIR}/data/images/creature.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PIQ_RUN_DIR}/data/images
  COMMAND make_creature ${PIQ_RUN_DIR}/data/images/creature.png
  DEPENDS make_creature
  COMMENT "Drawing the creature's sprite sheet")

add_custom_target(data_audio ALL DEPENDS ${sound_oggs} ${PIQ_RUN_DIR}/data/images/creature.png)
add_dependencies(data_audio run_directory)
