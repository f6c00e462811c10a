96
"Accra",0,0
"Addis Ababa",3,3
"Adelaide",9.5,10.5
"Almaty",5,5
"Amsterdam",2,1
"Anchorage",-8,-9
"Athens",3,2
"Auckland",12,13
"Azores",0,-1
"Baghdad",3,3
"Baku",4,4
"Bangkok",7,7
"Beijing",8,8
"Berlin",2,1
"Bogota",-5,-5
"Brisbane",10,10
"Brussels",2,1
"Bucharest",3,2
"Budapest",2,1
"Buenos Aires",-3,-3
"Cairo",3,2
"Cape Verde",-1,-1
"Caracas",-4,-4
"Casablanca",1,1
"Chatham Islands",12.75,13.75
"Chicago",-5,-6
"Colombo",5.5,5.5
"Dakar",0,0
"Darwin",9.5,9.5
"Denver",-6,-7
"Dhaka",6,6
"Dubai",4,4
"Dublin",1,0
"Eucla",8.75,8.75
"Fiji",12,12
"Guam",10,10
"Guatemala",-6,-6
"Halifax",-3,-4
"Hanoi",7,7
"Havana",-4,-5
"Helsinki",3,2
"Hong Kong",8,8
"Honolulu",-10,-10
"Istanbul",3,3
"Jakarta",7,7
"Jerusalem",3,2
"Johannesburg",2,2
"Kabul",4.5,4.5
"Karachi",5,5
"Kathmandu",5.75,5.75
"Kinshasa",1,1
"Kiritimati",14,14
"Kyiv",3,2
"La Paz",-4,-4
"Lagos",1,1
"Lima",-5,-5
"Lisbon",1,0
"London",1,0
"Los Angeles",-7,-8
"Madrid",2,1
"Manila",8,8
"Marquesas",-9.5,-9.5
"Mexico City",-6,-6
"Midway",-11,-11
"Montevideo",-3,-3
"Moscow",3,3
"Nairobi",3,3
"New Delhi",5.5,5.5
"New York",-4,-5
"Noumea",11,11
"Novosibirsk",7,7
"Nuuk",-1,-2
"Oslo",2,1
"Panama",-5,-5
"Paris",2,1
"Perth",8,8
"Phoenix",-7,-7
"Prague",2,1
"Reykjavik",0,0
"Riyadh",3,3
"Rome",2,1
"Santiago",-4,-3
"Sao Paulo",-3,-3
"Seoul",9,9
"Singapore",8,8
"South Georgia",-2,-2
"St. John's",-2.5,-3.5
"Stockholm",2,1
"Sydney",10,11
"Taipei",8,8
"Tehran",3.5,3.5
"Tokyo",9,9
"Tonga",13,13
"Toronto",-4,-5
"Vancouver",-7,-8
"Yangon",6.5,6.5
