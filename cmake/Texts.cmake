# The target `texts` holds the generated accessors, "texts/<group>.hpp". The generator is a program of its own,
# so that the game does not wait for the whole content builder, and it leaves an unchanged header untouched.
set(builder ${CMAKE_SOURCE_DIR}/tools/content_builder)
add_executable(dodu-tokens
    ${builder}/texts/TokensMain.cpp ${builder}/texts/TextSources.cpp ${builder}/frame/Sources.cpp ${builder}/frame/Toml.cpp)
target_include_directories(dodu-tokens PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(dodu-tokens PRIVATE base nlohmann_json::nlohmann_json tomlplusplus::tomlplusplus)

set(generated ${CMAKE_BINARY_DIR}/include/generated)
file(GLOB groups CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/texts/*.toml)
file(GLOB cards CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/cards/situations/*.toml)
list(TRANSFORM groups REPLACE ".*/(.*)\\.toml" "${generated}/texts/\\1.hpp" OUTPUT_VARIABLE headers)

add_custom_command(
    OUTPUT ${generated}/texts.stamp
    BYPRODUCTS ${headers} ${generated}/texts/cards.hpp ${generated}/texts/card_description.hpp
    COMMAND dodu-tokens ${CMAKE_SOURCE_DIR}/content ${generated}/texts
    COMMAND ${CMAKE_COMMAND} -E touch ${generated}/texts.stamp
    DEPENDS dodu-tokens ${groups} ${cards}
    COMMENT "Updating the text accessors")
add_custom_target(text-headers ALL DEPENDS ${generated}/texts.stamp)

add_library(texts INTERFACE)
target_include_directories(texts INTERFACE ${generated})
add_dependencies(texts text-headers)
