# The pictures of the image programs (drawn by make_images) and the TrueType
# font of the font program (copied from the system's fonts-tlwg-garuda-ttf).
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
add_executable(make_images ${CMAKE_CURRENT_LIST_DIR}/make_images.cpp)
target_link_libraries(make_images PRIVATE PNG::PNG JPEG::JPEG)

set(PIQ_IMAGE_FILES
  ${PIQ_RUN_DIR}/data/images/oru_piq.png ${PIQ_RUN_DIR}/data/images/vx1.jpg
  ${PIQ_RUN_DIR}/data/images/blue_image.png ${PIQ_RUN_DIR}/data/images/red_image.png
  ${PIQ_RUN_DIR}/data/images/map.png)
add_custom_command(OUTPUT ${PIQ_IMAGE_FILES}
  COMMAND make_images ${PIQ_RUN_DIR}/data/images
  DEPENDS make_images
  COMMENT "Drawing the pictures of data/images")

set(PIQ_GARUDA_FONT /usr/share/fonts/truetype/tlwg/Garuda-Oblique.ttf)
if(NOT EXISTS ${PIQ_GARUDA_FONT})
  message(FATAL_ERROR "${PIQ_GARUDA_FONT} not found (package fonts-tlwg-garuda-ttf)")
endif()
add_custom_command(OUTPUT ${PIQ_RUN_DIR}/data/font/Garuda-Oblique.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PIQ_RUN_DIR}/data/font
  COMMAND ${CMAKE_COMMAND} -E copy ${PIQ_GARUDA_FONT} ${PIQ_RUN_DIR}/data/font/Garuda-Oblique.ttf
  DEPENDS ${PIQ_GARUDA_FONT}
  COMMENT "Copying the Garuda Oblique font into data/font")

add_custom_target(data_images ALL
  DEPENDS ${PIQ_IMAGE_FILES} ${PIQ_RUN_DIR}/data/font/Garuda-Oblique.ttf)
